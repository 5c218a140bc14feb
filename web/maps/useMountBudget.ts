// Mounting a large map's items near the view a batch at a time: on opening,
// after the basemap's tiles (or a short wait for them), and after every
// change of the view that brings items in or lays them out anew. Each frame
// mounts the next batch, grown or shrunk so that a batch takes about
// `BATCH_BUDGET_MS`. The caller keeps the items hidden while any wait, so
// that no batch draws the ones before it; a press on the canvas mounts the
// rest at once, so that it hits what the map shows.
import type Konva from 'konva';
import { useEffect, useLayoutEffect, useReducer, useRef, type RefObject } from 'react';
import { flushSync } from 'react-dom';
import { whenImagesLoaded } from './imageLoads';
import { listenForPressBeforeItems } from './pressBeforeItems';
import { emptyMount, mountedItems, mountNext, type MountedItems, type MountState, type WindowItems } from './mountQueue';

/** A map with fewer items near the view than this mounts them at once, with its tiles. */
export const BATCHED_MOUNT_FROM = 500;
/** A batch (its render and its commit) takes about this long. */
const BATCH_BUDGET_MS = 30;
const FIRST_BATCH = 200;
const MIN_BATCH = 50;
/** The items come after the tiles, or after this long when tiles take longer. */
const TILES_WAIT_MS = 1000;

export interface MountBudgetInput<L> {
  /** Off: every item near the view is mounted at once. */
  batched: boolean;
  /** The map: another key mounts anew. */
  key: string;
  items: WindowItems;
  /** The layout the items are laid out for now (the projection of the view). */
  layout: L;
  /** No batch is mounted meanwhile (a gesture goes on). */
  paused: boolean;
}

export interface MountBudget<L> extends MountedItems<L> {
  isMounting: boolean;
}

export function useMountBudget<L>(input: MountBudgetInput<L>, group: RefObject<Konva.Node | null>): MountBudget<L> {
  const { batched, key, items, layout, paused } = input;
  const mount = useRef<{ key: string; state: MountState<L>; opened: boolean } | null>(null);
  if (mount.current?.key !== key) mount.current = { key, state: emptyMount<L>(), opened: false };
  const current = mount.current;
  const [, tick] = useReducer((n: number) => n + 1, 0);
  const batch = useRef(FIRST_BATCH);
  const renderedAt = useRef(0);

  let mounted = mountedItems(current.state, items, layout);
  // Few items, or a map that is not batched, are mounted with this render.
  const total = items.shapes.length + items.places.length;
  const isSmall = current.opened ? mounted.pending < MIN_BATCH : total < BATCHED_MOUNT_FROM;
  if (mounted.pending > 0 && (!batched || isSmall)) {
    mountNext(current.state, items, layout, Infinity);
    mounted = mountedItems(current.state, items, layout);
  }
  if (mounted.pending === 0) current.opened = true;
  const isWaiting = mounted.pending > 0;
  if (isWaiting) renderedAt.current = performance.now();
  const latest = useRef({ items, layout, isWaiting });
  latest.current = { items, layout, isWaiting };

  // The first batch of a map waits for its tiles.
  const isOpening = isWaiting && !current.opened;
  const [started, start] = useReducer((_: string, next: string) => next, '');
  const hasStarted = started === key;
  useEffect(() => {
    if (!isOpening || hasStarted) return undefined;
    let live = true;
    batch.current = FIRST_BATCH;
    const go = (): void => {
      if (!live) return;
      live = false;
      requestAnimationFrame(() => start(key));
    };
    const timer = setTimeout(go, TILES_WAIT_MS);
    void whenImagesLoaded().then(go);
    return () => {
      live = false;
      clearTimeout(timer);
    };
  }, [isOpening, hasStarted, key]);

  const canBatch = isWaiting && !paused && (current.opened || hasStarted);
  useLayoutEffect(() => {
    if (!canBatch) return undefined;
    const took = performance.now() - renderedAt.current;
    const grown = Math.round(batch.current * Math.min(2, BATCH_BUDGET_MS / Math.max(took, 1)));
    batch.current = Math.max(MIN_BATCH, grown);
    const frame = requestAnimationFrame(() => {
      mountNext(current.state, latest.current.items, latest.current.layout, batch.current);
      tick();
    });
    return () => cancelAnimationFrame(frame);
  });

  // A press must hit the items the map shows: the rest are mounted before the scene graph looks.
  useEffect(() => {
    const container = group.current?.getStage()?.container();
    if (!batched || !container) return undefined;
    const onPress = (): void => {
      // A hold ended by this press lays the items out anew first.
      if (!latest.current.isWaiting) return;
      flushSync(() => {
        mountNext(current.state, latest.current.items, latest.current.layout, Infinity);
        tick();
      });
      group.current?.getLayer()?.draw();
    };
    return listenForPressBeforeItems(container, onPress);
  });

  const last = useRef<MountedItems<L>>(mounted);
  const shapes = sameList(last.current.shapes, mounted.shapes, sameShape) ? last.current.shapes : mounted.shapes;
  const places = sameList(last.current.places, mounted.places, Object.is) ? last.current.places : mounted.places;
  last.current = { shapes, places, pending: mounted.pending };
  return { shapes, places, pending: mounted.pending, isMounting: isWaiting };
}

// The lists of the last render while they hold the same, so that the layers given them need not render again.
const sameShape = <L,>(a: readonly [number, L], b: readonly [number, L]): boolean => a[0] === b[0] && a[1] === b[1];

function sameList<T>(a: readonly T[], b: readonly T[], same: (x: T, y: T) => boolean): boolean {
  return a.length === b.length && a.every((item, i) => same(item, b[i]));
}
