// The undo history of one timeline. Its steps can be rewritten as a whole
// (the case-event mirror does so on every keystroke in an event shown on the
// timeline); a rewrite is kept in a log and applied to a step only when undo
// or redo takes that step back, so typing in an event costs the same however
// many steps the timelines hold.
import type { Timeline } from '../model/registryRecords';
import { createUndoHistory, UNDO_LIMIT } from '../model/undoHistory';

export type StepRewrite = (snapshot: Timeline) => Timeline;

export interface TimelineHistory {
  push(snapshot: Timeline): void;
  /** The step before, with every rewrite made since it was stored; null when there is none. */
  undo(current: Timeline): Timeline | null;
  redo(current: Timeline): Timeline | null;
  canUndo(): boolean;
  canRedo(): boolean;
  /** Every stored step, undo and redo alike, becomes rewrite(step). */
  rewrite(fn: StepRewrite): void;
}

interface Step {
  snapshot: Timeline;
  /** How many rewrites had been made when the step was stored. */
  at: number;
}

/** Past this many kept rewrites, those every step has outlived are dropped. */
const COMPACT_AFTER = 64;

export function createTimelineHistory(limit: number = UNDO_LIMIT): TimelineHistory {
  const steps = createUndoHistory<Step>(limit);
  // rewrites[i] is rewrite number first + i.
  let first = 0;
  let rewrites: StepRewrite[] = [];
  const made = (): number => first + rewrites.length;

  const brought = (step: Step | null): Timeline | null => {
    if (step === null) return null;
    let snapshot = step.snapshot;
    for (let i = step.at - first; i < rewrites.length; i += 1) snapshot = rewrites[i](snapshot);
    return snapshot;
  };

  const compact = (): void => {
    if (rewrites.length < COMPACT_AFTER) return;
    let oldest = made();
    steps.mapAll((step) => {
      if (step.at < oldest) oldest = step.at;
      return step;
    });
    if (oldest > first) {
      rewrites = rewrites.slice(oldest - first);
      first = oldest;
    }
  };

  return {
    push(snapshot) {
      steps.push({ snapshot, at: made() });
      compact();
    },
    undo: (current) => brought(steps.undo({ snapshot: current, at: made() })),
    redo: (current) => brought(steps.redo({ snapshot: current, at: made() })),
    canUndo: () => steps.canUndo(),
    canRedo: () => steps.canRedo(),
    rewrite(fn) {
      if (!steps.canUndo() && !steps.canRedo()) return;
      rewrites.push(fn);
      compact();
    },
  };
}
