// One drawing pass over the threads of a far-out view: the threads at rest
// are drawn in runs by one shape each, and between the runs the threads that
// must act or look as in full (selected, under the pointer, in focus, or with
// what the resting drawing does not cover) are mounted whole, so that every
// thread keeps its place in the pass. The pins the resting threads leave on
// their end cards are reported as a mounted thread's would be.
import type Konva from 'konva';
import { useEffect, useMemo, useRef, type ReactElement } from 'react';
import { useStore } from 'zustand';
import type { ElementRenderContext } from '../cards/elementContext';
import { noteHeightStore } from '../cards/noteHeightStore';
import type { ConnectionElement } from '../model/boardRecords';
import { personsStore } from '../registry/personsStore';
import { registerManyAnchorPins, type AnchorPin } from './anchorPinStore';
import { cachedRestingThread, isRestingDrawable, type RestingThread } from './restingThread';
import { RestingThreads } from './RestingThreads';
import type { PlacedById } from './threadCovers';
import { ThreadItem } from './ThreadItem';
import type { ThreadPart } from './ThreadView';

export interface FarThreads {
  /** Threads that must be mounted whole far out, whatever they draw. */
  mustBeWhole: (thread: ConnectionElement) => boolean;
  /** Of those, the ones mounted in this render (the others wait for a later frame). */
  mounted: ReadonlySet<string>;
  isDimmed: (id: string) => boolean;
  /** A press on a resting thread, which is to be mounted whole and handed the press. */
  onPress: (id: string, event: Konva.KonvaEventObject<MouseEvent>) => void;
}

/** Whether the thread is drawn at rest far out, by a shared shape. */
export function restsFar(thread: ConnectionElement, placed: PlacedById, far: Pick<FarThreads, 'mustBeWhole'>): boolean {
  const from = placed.get(thread.fromId);
  const to = placed.get(thread.toId);
  return from !== undefined && to !== undefined && isRestingDrawable(thread, from, to) && !far.mustBeWhole(thread);
}

type Segment = { kind: 'resting'; threads: RestingThread[] } | { kind: 'whole'; thread: ConnectionElement };

interface FarThreadPassProps {
  threads: readonly ConnectionElement[];
  placed: PlacedById;
  ctx: ElementRenderContext;
  selectedId: string | null;
  part: ThreadPart;
  far: FarThreads;
  readsCards: (thread: ConnectionElement) => boolean;
}

const NO_CARDS: PlacedById = new Map();

export function FarThreadPass({ threads, placed, ctx, selectedId, part, far, readsCards }: FarThreadPassProps) {
  const notes = useStore(noteHeightStore);
  const persons = useStore(personsStore, (state) => state.persons);
  const { theme } = ctx;
  const segments = useMemo(() => {
    const list: Segment[] = [];
    let run: RestingThread[] | null = null;
    for (const thread of threads) {
      const from = placed.get(thread.fromId);
      const to = placed.get(thread.toId);
      if (!from || !to) continue;
      if (restsFar(thread, placed, far)) {
        if (run === null) {
          run = [];
          list.push({ kind: 'resting', threads: run });
        }
        run.push(cachedRestingThread({ thread, from, to, placed, theme, part, notes, outlineSource: persons }));
      } else if (far.mounted.has(thread.id)) {
        run = null;
        list.push({ kind: 'whole', thread });
      }
    }
    return list;
  }, [threads, placed, far, theme, part, notes, persons]);

  useRestingPins(segments);

  const items: ReactElement[] = [];
  segments.forEach((segment, index) => {
    if (segment.kind === 'resting') {
      items.push(
        <RestingThreads
          key={`resting-${index}`}
          threads={segment.threads}
          theme={theme}
          isDimmed={far.isDimmed}
          onPress={far.onPress}
        />,
      );
      return;
    }
    const { thread } = segment;
    items.push(
      <ThreadItem
        key={thread.id}
        el={thread}
        from={placed.get(thread.fromId)!}
        to={placed.get(thread.toId)!}
        placed={readsCards(thread) ? placed : NO_CARDS}
        ctx={ctx}
        selected={thread.id === selectedId}
        part={part}
      />,
    );
  });
  return <>{items}</>;
}

/** Reports the pins of the resting threads, in one write, and takes them back when they go. */
function useRestingPins(segments: readonly Segment[]): void {
  const reported = useRef<ReadonlyMap<string, readonly AnchorPin[]>>(new Map());
  useEffect(() => {
    const next = new Map<string, readonly AnchorPin[]>();
    const whole = new Set<string>();
    for (const segment of segments) {
      if (segment.kind === 'whole') whole.add(segment.thread.id);
      else for (const thread of segment.threads) if (thread.pins.length > 0) next.set(thread.id, thread.pins);
    }
    const changes = new Map(next);
    // A thread mounted whole now has reported its own pins already (its effects ran first).
    for (const id of reported.current.keys()) if (!next.has(id) && !whole.has(id)) changes.set(id, []);
    reported.current = next;
    registerManyAnchorPins(changes);
  }, [segments]);
  useEffect(
    () => () => {
      registerManyAnchorPins(new Map([...reported.current.keys()].map((id): [string, AnchorPin[]] => [id, []])));
      reported.current = new Map();
    },
    [],
  );
}
