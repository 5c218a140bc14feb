// The drawer table and the docking rules of the shell.

export type DrawerId = 'cases' | 'images' | 'recordings' | 'persons' | 'places' | 'events' | 'activity';

export interface DrawerInfo {
  id: DrawerId;
  label: string;
  key: string;
}

/** Drawers in rail order; `key` is the digit that toggles the drawer. */
export const DRAWERS: readonly DrawerInfo[] = Object.freeze([
  { id: 'cases', label: 'Quovra', key: '1' },
  { id: 'images', label: 'Zdjęcia', key: '2' },
  { id: 'recordings', label: 'Nagrania', key: '7' },
  { id: 'persons', label: 'Osoby', key: '3' },
  { id: 'places', label: 'Miejsca', key: '4' },
  { id: 'events', label: 'Wydarzenia', key: '5' },
  { id: 'activity', label: 'Dziennik', key: '6' },
]);

export const DRAWER_IDS: readonly DrawerId[] = Object.freeze(DRAWERS.map((d) => d.id));

/** From this window width (inclusive) a pinned drawer and the side panel dock. */
export const DOCK_MIN_WIDTH = 1100;

export const DRAWER_WIDTH = 300;

export function isDrawerId(value: unknown): value is DrawerId {
  return typeof value === 'string' && (DRAWER_IDS as readonly string[]).includes(value);
}

export function drawerInfo(id: DrawerId): DrawerInfo {
  return DRAWERS.find((d) => d.id === id) ?? DRAWERS[0];
}

export type DrawerPins = Readonly<Record<DrawerId, boolean>>;

/** The drawer shown docked: in a wide window the first pinned one in table order. */
export function dockedDrawer(pinned: DrawerPins, isWide: boolean): DrawerId | null {
  if (!isWide) return null;
  return DRAWER_IDS.find((id) => pinned[id] === true) ?? null;
}

export function isWideWidth(width: number): boolean {
  return width >= DOCK_MIN_WIDTH;
}
