import type { Place, PlaceCategory } from './registryRecords';

export const PLACE_CATEGORIES: readonly PlaceCategory[] = ['dom', 'biznes', 'teren', 'spot', 'inne'];

export const PLACE_CATEGORY_LABELS: Readonly<Record<PlaceCategory, string>> = {
  dom: 'Dom',
  biznes: 'Biznes',
  teren: 'Teren',
  spot: 'Spot',
  inne: 'Inne',
};

export const DEFAULT_PLACE_ICONS: Readonly<Record<PlaceCategory, string>> = {
  dom: '\u{1F3E0}',
  biznes: '\u{1F3EA}',
  teren: '\u{1F332}',
  spot: '\u{1F4CD}',
  inne: '\u{1F4CC}',
};

export interface PlaceIconGroup {
  label: string;
  icons: readonly string[];
}

/** The icon palette of the place form; single code points, no variation selectors. */
export const PLACE_ICON_GROUPS: readonly PlaceIconGroup[] = [
  {
    label: 'Budynki',
    icons: ['\u{1F3E0}', '\u{1F3E2}', '\u{1F3EA}', '\u{1F3E6}', '\u{1F3E5}', '\u{1F693}', '\u{1F3ED}', '\u{26EA}', '\u{1F3E8}', '\u{1F354}'],
  },
  {
    label: 'Akcja',
    icons: ['\u{1F480}', '\u{1F52B}', '\u{1F4A3}', '\u{1F4B0}', '\u{1F48A}', '\u{1F697}', '\u{1F3CD}', '\u{1F681}', '\u{26F5}', '\u{1F4E6}'],
  },
  {
    label: 'Znaki',
    icons: ['\u{2B50}', '\u{1F6A9}', '\u{2757}', '\u{2753}', '\u{1F512}', '\u{1F4DE}', '\u{1F4F7}', '\u{1F3AF}', '\u{1F525}', '\u{26A0}'],
  },
];

/** The emoji a legacy map marker icon becomes; unknown icons take the pin's. */
export const MARKER_ICON_EMOJI: Readonly<Record<string, string>> = {
  pin: '\u{1F4CD}',
  car: '\u{1F697}',
  gun: '\u{1F52B}',
  house: '\u{1F3E0}',
  skull: '\u{1F480}',
  phone: '\u{1F4DE}',
  star: '\u{2B50}',
};

export function markerIconEmoji(icon: unknown): string {
  return typeof icon === 'string' && Object.prototype.hasOwnProperty.call(MARKER_ICON_EMOJI, icon)
    ? MARKER_ICON_EMOJI[icon]
    : MARKER_ICON_EMOJI.pin;
}

const MAX_ICON_CODE_UNITS = 16;
const MAX_ICON_GRAPHEMES = 2;

let segmenter: Intl.Segmenter | null | undefined;

function graphemeSegmenter(): Intl.Segmenter | null {
  if (segmenter === undefined) {
    segmenter = typeof Intl !== 'undefined' && 'Segmenter' in Intl ? new Intl.Segmenter(undefined, { granularity: 'grapheme' }) : null;
  }
  return segmenter;
}

/** User-perceived characters of a text; code points where the platform cannot segment. */
export function graphemeCount(text: string): number {
  const seg = graphemeSegmenter();
  if (!seg) return [...text].length;
  let n = 0;
  for (const _ of seg.segment(text)) n++;
  return n;
}

/** A place's own icon: after trimming 1..16 code units and at most 2 graphemes. */
export function isValidPlaceIcon(text: string): boolean {
  const t = text.trim();
  return t.length >= 1 && t.length <= MAX_ICON_CODE_UNITS && graphemeCount(t) <= MAX_ICON_GRAPHEMES;
}

export function placeIcon(place: Pick<Place, 'icon' | 'category'>): string {
  const own = place.icon?.trim();
  if (own) return own;
  return Object.prototype.hasOwnProperty.call(DEFAULT_PLACE_ICONS, place.category)
    ? DEFAULT_PLACE_ICONS[place.category]
    : DEFAULT_PLACE_ICONS.inne;
}

export function placeDisplayName(place: Pick<Place, 'name'>): string {
  return place.name.trim() || 'Bez nazwy';
}
