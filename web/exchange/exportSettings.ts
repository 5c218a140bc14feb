// The resolution of a PNG export: quality presets and fixed widths, the scale
// (output pixels per unit) each gives for a set of regions, and the size check.
import { formatNumber } from './formatNumber';

/** The longest side of an exported image, in pixels. */
export const MAX_EXPORT_SIDE = 16384;
// A side may come out half a pixel over after rounding.
const SIDE_TOLERANCE = 0.5;

export const EXPORT_WIDTHS: readonly number[] = [3840, 7680];

export type ExportQuality = 'max' | 'high' | 'mid' | 'low';

export interface ExportQualityPreset {
  q: ExportQuality;
  label: string;
  scale: number;
}

export const EXPORT_QUALITIES: readonly ExportQualityPreset[] = [
  { q: 'max', label: 'Najwyższa (do druku i powiększania)', scale: 8 },
  { q: 'high', label: 'Wysoka', scale: 4 },
  { q: 'mid', label: 'Średnia (lżejszy plik)', scale: 2 },
  { q: 'low', label: 'Niska (podgląd)', scale: 1 },
];

export type ExportResolution = { kind: 'quality'; q: ExportQuality } | { kind: 'width'; width: number };

export const DEFAULT_EXPORT_RESOLUTION: ExportResolution = { kind: 'quality', q: 'max' };

/** A region's size in units (board units, or screen pixels of a map snippet). */
export interface RegionSize {
  width: number;
  height: number;
}

export function exportWidthLabel(width: number): string {
  return `Szerokość ${width} px`;
}

export function sameResolution(a: ExportResolution, b: ExportResolution): boolean {
  if (a.kind === 'quality') return b.kind === 'quality' && a.q === b.q;
  return b.kind === 'width' && a.width === b.width;
}

const STAND_IN_REGIONS: readonly RegionSize[] = [{ width: 1000, height: 1000 }];

function longestSide(regions: readonly RegionSize[]): number {
  return regions.reduce((longest, region) => Math.max(longest, region.width, region.height), 0);
}

/** Output pixels per unit; with no regions a 1000 × 1000 region stands in. */
export function exportScale(resolution: ExportResolution, regions: readonly RegionSize[]): number {
  const sized = regions.length > 0 ? regions : STAND_IN_REGIONS;
  if (resolution.kind === 'width') {
    const widest = sized.reduce((most, region) => Math.max(most, region.width), 0);
    return resolution.width / Math.max(1, widest);
  }
  const preset = EXPORT_QUALITIES.find((entry) => entry.q === resolution.q) ?? EXPORT_QUALITIES[0];
  if (preset.q !== 'max') return preset.scale;
  return Math.min(preset.scale, MAX_EXPORT_SIDE / Math.max(1, longestSide(sized)));
}

/** Each side times the scale, rounded, at least 1 pixel. */
export function scaledSize(region: RegionSize, scale: number): RegionSize {
  return {
    width: Math.max(1, Math.round(region.width * scale)),
    height: Math.max(1, Math.round(region.height * scale)),
  };
}

export type ExportSizeCheck = { ok: true } | { ok: false; maxScale: number; message: string };

/** Whether every region fits within `MAX_EXPORT_SIDE` at the scale; else the largest scale that would. */
export function checkExportSize(regions: readonly RegionSize[], scale: number): ExportSizeCheck {
  const side = longestSide(regions);
  if (side * scale <= MAX_EXPORT_SIDE + SIDE_TOLERANCE) return { ok: true };
  const maxScale = MAX_EXPORT_SIDE / side;
  // Rounded down, so the scale the message offers does pass; the epsilon keeps
  // a quotient like 3.27 from falling to 3.26 through binary rounding.
  const offered = Math.floor(maxScale * 100 + 1e-9) / 100;
  return {
    ok: false,
    maxScale,
    message:
      `Obraz byłby większy niż ${MAX_EXPORT_SIDE} px na boku. ` +
      `Wybierz mniejszą rozdzielczość (najwyżej ${formatNumber(offered, 2)}×) albo mniejszy obszar.`,
  };
}
