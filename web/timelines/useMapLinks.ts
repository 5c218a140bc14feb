// The hooks that follow the links between timeline items and map items: the
// timeline editor marks linked items, the map shows the earliest time beside
// a shape or a place.
import { useMemo } from 'react';
import { useRelationSources } from '../registry/links/relationSources';
import { mapLinkedItemsText, parseLinkedItems, parseShapeTimes, shapeTimeLabels, shapeTimesText } from './mapLinks';

/** The timeline's items linked to an existing shape of a map (a place pin does not count). */
export function useMapLinkedItems(timelineId: string): ReadonlySet<string> {
  const text = useRelationSources((sources) => mapLinkedItemsText(timelineId, sources));
  return useMemo(() => parseLinkedItems(text), [text]);
}

/** Map item id (a shape id or "place:" and a place id) → the start of the earliest linked timeline item. */
export function useShapeTimes(mapId: string): ReadonlyMap<string, number> {
  const text = useRelationSources((sources) => shapeTimesText(mapId, sources));
  return useMemo(() => parseShapeTimes(text), [text]);
}

/** Map item id → the time of day HH:mm of the earliest linked timeline item. */
export function useShapeTimeLabels(mapId: string): ReadonlyMap<string, string> {
  const times = useShapeTimes(mapId);
  return useMemo(() => shapeTimeLabels(times), [times]);
}
