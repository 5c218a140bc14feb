// Zoom bounds of map views: how far a basemap can be enlarged (two levels past
// its finest tiles, never beyond 20) and the lowest zooms of the views.
import type { Basemap } from '../model/basemaps';

/** The default lower bound: wheel zoom and fitting to shapes. */
export const MIN_ZOOM = -1;
/** The lower bound of fitted and rescaled views and of board map windows and previews. */
export const MIN_FIT_ZOOM = -10;

/** log2 of the basemap's finest detail over 1024 px: its finest tile level, or its picture size without styles. */
export function maxMapZoom(basemap: Pick<Basemap, 'sizePx' | 'tileSize' | 'styles'>): number {
  if (basemap.styles.length === 0) return Math.log2(basemap.sizePx / 1024);
  const finest = Math.max(...basemap.styles.map((style) => style.maxZoom));
  return Math.log2((basemap.tileSize * 2 ** finest) / 1024);
}

export function clampZoom(
  basemap: Pick<Basemap, 'sizePx' | 'tileSize' | 'styles'>,
  zoom: number,
  lower: number = MIN_ZOOM,
): number {
  return Math.min(maxMapZoom(basemap) + 2, 20, Math.max(lower, zoom));
}
