// The seam through which the stores describe their changes to the activity log.
// Until a log is installed nothing is recorded, sealed or flushed, and the
// describers are not even called.
import type { Board, Case } from './boardRecords';
import { createSlot } from './slot';

/** What a store hands to the log: at least the sentence shown. */
export interface ActivityInput {
  label: string;
  key?: string;
  [field: string]: unknown;
}

export interface ActivityLogSink {
  add(input: ActivityInput): void;
  seal(): void;
  flush(): Promise<void>;
}

export interface ActivityDescribers {
  boardChange?(before: Board, after: Board): ActivityInput | undefined;
  caseChange?(before: Case, after: Case): ActivityInput | undefined;
}

const sinkSlot = createSlot<ActivityLogSink>('installActivityLog');
let suppressed = 0;

/** The describers the workspace store calls; filled with the log. */
export const activityDescribers: ActivityDescribers = {};

/** Installs the log and its describers; null takes them away. Answers the removal. */
export function installActivityLog(log: ActivityLogSink | null, describers: ActivityDescribers = {}): () => void {
  const emptySlot = sinkSlot.set(log);
  activityDescribers.boardChange = describers.boardChange;
  activityDescribers.caseChange = describers.caseChange;
  return () => {
    if (sinkSlot.get() !== log) return;
    emptySlot();
    activityDescribers.boardChange = undefined;
    activityDescribers.caseChange = undefined;
  };
}

/** Adds the entry `build` returns, unless recording is suppressed. Never disturbs the caller. */
export function recordActivity(build: () => ActivityInput | null | undefined): void {
  const sink = sinkSlot.get();
  if (sink === undefined || suppressed > 0) return;
  try {
    const input = build();
    if (input) sink.add(input);
  } catch (error) {
    console.warn('Nie udało się zapisać wpisu dziennika zmian', error);
  }
}

/** Runs fn with recording suppressed; suppression nests. */
export function withoutActivity<T>(fn: () => T): T {
  suppressed += 1;
  try {
    return fn();
  } finally {
    suppressed -= 1;
  }
}

/** The next entry starts anew instead of merging into the newest one. */
export function sealActivity(): void {
  sinkSlot.get()?.seal();
}

/** Runs the log's pending save at once and waits for it. */
export async function flushActivityLog(): Promise<void> {
  const sink = sinkSlot.get();
  if (sink === undefined) return;
  try {
    await sink.flush();
  } catch (error) {
    console.warn('Nie udało się zapisać dziennika zmian', error);
  }
}
