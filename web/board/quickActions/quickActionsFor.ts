// Which quick actions the bar offers for the kinds of the selected elements.
import type { BoardElement, BoardElementKind } from '../../model/boardRecords';
import { hasScalableText, TEXT_SCALE_KINDS } from '../../cards/cardFields';

export type QuickActionId =
  | 'color'
  | 'width'
  | 'label'
  | 'note'
  | 'string'
  | 'duplicate'
  | 'up'
  | 'down'
  | 'smallerText'
  | 'biggerText'
  | 'delete'
  | 'more'
  | 'openMap'
  | 'zoomIn'
  | 'zoomOut'
  | 'fitMap'
  | 'play'
  | 'openTimeline';

export const BASE_QUICK_ACTIONS: readonly QuickActionId[] = Object.freeze([
  'note',
  'string',
  'duplicate',
  'up',
  'down',
  'delete',
  'more',
]);

export const QUICK_ACTIONS_BY_KIND: Readonly<Record<BoardElementKind, readonly QuickActionId[]>> = Object.freeze({
  note: ['color', ...BASE_QUICK_ACTIONS],
  heading: BASE_QUICK_ACTIONS,
  photo: BASE_QUICK_ACTIONS,
  person: BASE_QUICK_ACTIONS,
  placeCard: BASE_QUICK_ACTIONS,
  eventCard: BASE_QUICK_ACTIONS,
  chronicleCard: BASE_QUICK_ACTIONS,
  phone: BASE_QUICK_ACTIONS,
  boardLink: BASE_QUICK_ACTIONS,
  recording: ['play', ...BASE_QUICK_ACTIONS],
  mapWindow: ['zoomIn', 'zoomOut', 'fitMap', 'openMap', ...BASE_QUICK_ACTIONS],
  timelineWindow: ['openTimeline', ...BASE_QUICK_ACTIONS],
  connection: ['color', 'width', 'label', 'delete'],
});

export const MULTI_QUICK_ACTIONS: readonly QuickActionId[] = Object.freeze(['duplicate', 'up', 'down', 'delete']);

/** The map-view buttons of a map window, shown first in a group of their own. */
export const MAP_VIEW_ACTIONS: readonly QuickActionId[] = Object.freeze(['zoomIn', 'zoomOut', 'fitMap']);

export const TEXT_SIZE_ACTIONS: readonly QuickActionId[] = Object.freeze(['smallerText', 'biggerText']);

/**
 * One kind per selected element. A single element gets its kind's list,
 * several get the shared actions every kind offers; with scalable text the
 * two text-size actions go just before "duplicate", or first without it.
 */
export function quickActionsFor(
  kinds: readonly BoardElementKind[],
  scalable: boolean = kinds.some((kind) => TEXT_SCALE_KINDS.includes(kind)),
): QuickActionId[] {
  if (kinds.length === 0) return [];
  const list =
    kinds.length === 1
      ? [...(QUICK_ACTIONS_BY_KIND[kinds[0]] ?? [])]
      : MULTI_QUICK_ACTIONS.filter((id) => kinds.every((kind) => QUICK_ACTIONS_BY_KIND[kind]?.includes(id)));
  if (!scalable) return list;
  const at = list.indexOf('duplicate');
  list.splice(at < 0 ? 0 : at, 0, ...TEXT_SIZE_ACTIONS);
  return list;
}

/** The list without the text-size actions when all buttons would not fit in the room given. */
export function fitQuickActions(actions: readonly QuickActionId[], perButton: number, room: number): QuickActionId[] {
  if (actions.length * perButton <= room) return [...actions];
  return actions.filter((id) => !TEXT_SIZE_ACTIONS.includes(id));
}

/** The bar's list for the selected elements: text-size actions only when some element has text they change. */
export function quickActionsForElements(elements: readonly BoardElement[], isPaper: boolean): QuickActionId[] {
  return quickActionsFor(
    elements.map((el) => el.kind),
    elements.some((el) => hasScalableText(el, isPaper)),
  );
}
