// The editor's hold of its view during pans and wheel zooms: one per editor,
// fed from the stage's layer, ended on a press (which must hit the items
// where they are) and whenever the timeline or the canvas size changes.
import type Konva from 'konva';
import { useEffect, useMemo, useRef, useSyncExternalStore, type RefObject } from 'react';
import { getOwn } from '../model/recordHelpers';
import { TIMELINE_ITEMS_NAME } from './TimelineView';
import type { HeldItems } from './timelineItemsPicture';
import { TimelineViewHold } from './timelineViewHold';
import { timelinesStore } from './timelinesStore';

export function useTimelineViewHold(
  container: RefObject<HTMLElement | null>,
  layer: RefObject<Konva.Layer | null>,
  timelineId: string,
  size: { width: number; height: number },
): { hold: TimelineViewHold; held: HeldItems | null } {
  const latest = useRef({ timelineId, size });
  latest.current = { timelineId, size };
  const hold = useMemo(
    () =>
      new TimelineViewHold({
        items: () => layer.current?.findOne<Konva.Group>(`.${TIMELINE_ITEMS_NAME}`) ?? null,
        view: () => getOwn(timelinesStore.getState().timelines, latest.current.timelineId)?.view ?? null,
        size: () => latest.current.size,
      }),
    [layer],
  );
  const held = useSyncExternalStore(hold.subscribe, hold.current);

  useEffect(() => {
    hold.watch(layer.current);
  });
  useEffect(() => () => hold.dispose(), [hold]);
  useEffect(() => () => hold.end(), [hold, timelineId, size.width, size.height]);

  useEffect(() => {
    const node = container.current;
    if (!node) return undefined;
    // Before the scene graph looks for what the press hit.
    const onPress = (): void => hold.release();
    node.addEventListener('mousedown', onPress, true);
    node.addEventListener('pointerdown', onPress, true);
    return () => {
      node.removeEventListener('mousedown', onPress, true);
      node.removeEventListener('pointerdown', onPress, true);
    };
  }, [container, hold]);

  return { hold, held };
}
