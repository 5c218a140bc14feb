// The time filter of the open map: the times to choose from, and while the
// routes panel is open and a time is set, the shapes still drawn and the
// numbered route through the time-stamped ones. The editor's store follows:
// `visibleIds` holds the drawn shapes, the selection loses what is hidden and
// the filter is cleared when no time is left to choose.
import { useEffect, useMemo } from 'react';
import type { MapDocument } from '../model/registryRecords';
import { mapEditorStore, useMapEditor } from '../maps/mapEditorStore';
import { filterTimes, shapeRoute, shapesVisibleAt } from '../maps/personRoutes';
import type { MapRoute } from '../maps/routeBadges';
import { useShapeTimes } from '../timelines/useMapLinks';

export interface MapTimeFilter {
  times: number[];
  /** Whether the routes panel of this map is open: the slider is shown then, when there are times. */
  open: boolean;
  visibleIds: ReadonlySet<string> | null;
  route: MapRoute | undefined;
}

export function useMapTimeFilter(map: MapDocument, stayTimes: readonly number[]): MapTimeFilter {
  const allTimes = useShapeTimes(map.id);
  const until = useMapEditor((s) => s.until);
  const open = useMapEditor((s) => s.routesOpen[map.id] === true);
  const shapeTimes = useMemo(() => {
    const times = new Map<string, number>();
    for (const shape of map.shapes) {
      const time = allTimes.get(shape.id);
      if (time !== undefined) times.set(shape.id, time);
    }
    return times;
  }, [allTimes, map.shapes]);
  const times = useMemo(() => filterTimes(shapeTimes.values(), stayTimes), [shapeTimes, stayTimes]);
  const at = open && times.length > 0 ? until : null;
  const visibleIds = useMemo(
    () => (at !== null && map.shapes.length > 0 ? shapesVisibleAt(map, shapeTimes, at) : null),
    [at, map, shapeTimes],
  );
  const route = useMemo(() => (at !== null ? shapeRoute(map, shapeTimes, at) : undefined), [at, map, shapeTimes]);

  useEffect(() => {
    if (times.length === 0 && mapEditorStore.getState().until !== null) mapEditorStore.getState().setUntil(null);
  }, [times]);

  useEffect(() => {
    const editor = mapEditorStore.getState();
    editor.setVisibleIds(visibleIds);
    if (visibleIds === null) return;
    // Places are not filtered: they stay selected.
    const kept = editor.selection.filter((id) => id.startsWith('place:') || visibleIds.has(id));
    if (kept.length !== editor.selection.length) editor.setSelection(kept);
  }, [visibleIds]);

  return { times, open, visibleIds, route };
}
