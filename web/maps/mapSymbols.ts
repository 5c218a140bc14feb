// The sizes and looks of what the map layers draw at a constant screen size:
// markers, place pins and their plates, texts, route badges. The hit tests
// measure the same symbols, so both read them from here.
import type { PlaceCategory } from '../model/registryRecords';
import type { MarkerIcon } from '../model/registryRecords';

export const MAP_TEXT_FONT = 'Inter';

/** A marker's head: a circle of radius 12 whose centre lies 22 px above the marker's point. */
export const SHAPE_MARKER_GEOMETRY = { dy: -22, r: 12 } as const;
/** A place pin's head: a circle of radius 13 whose centre lies 26 px above the place's point. */
export const PLACE_PIN_GEOMETRY = { dy: -26, r: 13 } as const;
/** The outline of a place pin, its tip at the origin. */
export const PLACE_PIN_PATH = 'M0 0 C-4 -8 -13 -15 -13 -26 A13 13 0 1 1 13 -26 C13 -15 4 -8 0 0 Z';

export const PLACE_CATEGORY_STYLES: Readonly<Record<PlaceCategory, string>> = {
  dom: '#2e86de',
  biznes: '#e67e22',
  teren: '#27ae60',
  spot: '#c0392b',
  inne: '#4a5059',
};

export function placeCategoryColor(category: string): string {
  return Object.prototype.hasOwnProperty.call(PLACE_CATEGORY_STYLES, category)
    ? PLACE_CATEGORY_STYLES[category as PlaceCategory]
    : PLACE_CATEGORY_STYLES.inne;
}

/** Pins carry a drop shadow only while at most this many place labels are laid out. */
export const PLACE_SHADOW_LIMIT = 150;
/**
 * With more place labels than this laid out, a pin could not be told from its
 * neighbours nor its name read: pins are drawn as dots, and no name plates.
 */
export const PLACE_DOT_LIMIT = 600;
/** The radius of a pin drawn as a dot, before the map's pin scale. */
export const PLACE_DOT_RADIUS = 5;
/** The colour of an area place without its own. */
export const DEFAULT_AREA_COLOR = '#27ae60';
export const DEFAULT_AREA_OPACITY = 0.3;

export const ROUTE_BADGE = { dx: 16, dy: -36, r: 9, lane: 22 } as const;

export interface MarkerIconEntry {
  icon: MarkerIcon;
  label: string;
  glyph: string;
}

export const MARKER_ICONS: readonly MarkerIconEntry[] = [
  { icon: 'pin', label: 'Pinezka', glyph: '\u{1F4CD}' },
  { icon: 'car', label: 'Auto', glyph: '\u{1F697}' },
  { icon: 'gun', label: 'Broń', glyph: '\u{1F52B}' },
  { icon: 'house', label: 'Dom', glyph: '\u{1F3E0}' },
  { icon: 'skull', label: 'Czaszka', glyph: '\u{1F480}' },
  { icon: 'phone', label: 'Telefon', glyph: '\u{1F4DE}' },
  { icon: 'star', label: 'Gwiazda', glyph: '\u{2B50}' },
];

/** The glyph of a marker's icon; an icon missing from the list draws the first one. */
export function markerGlyph(icon: unknown): string {
  return (MARKER_ICONS.find((entry) => entry.icon === icon) ?? MARKER_ICONS[0]).glyph;
}

export function markerGeometry(size = 1): { dy: number; r: number } {
  return { dy: SHAPE_MARKER_GEOMETRY.dy * size, r: SHAPE_MARKER_GEOMETRY.r * size };
}

export function placePinGeometry(scale = 1): { dy: number; r: number } {
  return { dy: PLACE_PIN_GEOMETRY.dy * scale, r: PLACE_PIN_GEOMETRY.r * scale };
}

/** A marker's size, 1 when it has none or one that cannot be drawn. */
export function markerSize(size: number | undefined): number {
  return typeof size === 'number' && Number.isFinite(size) && size > 0 ? size : 1;
}

/** A map's pin or label scale, 1 when it has none. */
export function mapSymbolScale(scale: number | undefined): number {
  return typeof scale === 'number' && Number.isFinite(scale) && scale > 0 ? scale : 1;
}

/** The width of a place's name plate before the label scale. */
export function placeLabelWidth(name: string): number {
  return Math.min(180, Math.ceil(name.length * 6.8) + 12);
}

/** The box of a map text: the longest line by the number of lines, from the font size. */
export function textBoxSize(text: string, size: number): { width: number; height: number } {
  const lines = text.split('\n');
  const longest = Math.max(1, ...lines.map((line) => line.length));
  return { width: longest * size * 0.6, height: lines.length * size * 1.2 };
}
