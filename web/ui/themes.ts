// The two visual themes and the board fonts. Every renderer reads the
// current theme from here; elements keep the font ids and colours they store.

export type FontId = 'courier-prime' | 'patrick-hand' | 'caveat' | 'caveat-brush';

export interface FontInfo {
  label: string;
  family: string;
}

/** Board fonts in the order of every font choice. */
export const FONTS: Readonly<Record<FontId, FontInfo>> = Object.freeze({
  'courier-prime': { label: 'Courier Prime', family: 'Courier Prime' },
  'patrick-hand': { label: 'Patrick Hand', family: 'Patrick Hand' },
  caveat: { label: 'Caveat', family: 'Caveat' },
  'caveat-brush': { label: 'Caveat Brush', family: 'Caveat Brush' },
});

export const FONT_IDS = Object.keys(FONTS) as FontId[];

export type ThemeId = 'pd' | 'crime';

export interface Theme {
  id: ThemeId;
  label: string;
  board: { kind: 'grid' | 'cork'; background: string; gridColor?: string };
  noteFont: FontId;
  headingFont: FontId;
  noteColors: readonly string[];
  photo: { frame: 'folder' | 'polaroid'; stamp?: string };
  mount: 'magnet' | 'pin';
  connection: { style: 'straight' | 'sag'; color: string; width: number };
}

/** Both themes, in the order of every theme choice. */
export const THEMES: Readonly<Record<ThemeId, Theme>> = Object.freeze({
  pd: {
    id: 'pd',
    label: 'Papier',
    board: { kind: 'grid', background: '#f4f6f8', gridColor: '#d5dce4' },
    noteFont: 'patrick-hand',
    headingFont: 'courier-prime',
    noteColors: ['#fff9c4', '#ffffff', '#dbeafe', '#e2e8f0'],
    photo: { frame: 'folder', stamp: 'DOWÓD' },
    mount: 'magnet',
    connection: { style: 'straight', color: '#c0392b', width: 2 },
  },
  crime: {
    id: 'crime',
    label: 'Tablica',
    board: { kind: 'cork', background: '#a8794a' },
    noteFont: 'caveat',
    headingFont: 'caveat-brush',
    noteColors: ['#e8d9a8', '#d9c48a', '#cdb78a', '#e2cfa0'],
    photo: { frame: 'polaroid' },
    mount: 'pin',
    connection: { style: 'sag', color: '#a3141b', width: 3 },
  },
});

export const THEME_IDS = Object.keys(THEMES) as ThemeId[];

export function isThemeId(value: unknown): value is ThemeId {
  return value === 'pd' || value === 'crime';
}

/** The family a stored font id draws with; an unknown id falls back to the first font. */
export function fontFamily(id: string): string {
  return Object.prototype.hasOwnProperty.call(FONTS, id) ? FONTS[id as FontId].family : FONTS['courier-prime'].family;
}
