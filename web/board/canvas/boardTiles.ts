// The repeated tiles of the board background: the paper grid and the cork.
import { makeCorkTexture } from '../../ui/corkTexture';
import type { Theme } from '../../ui/themes';

export const GRID_CELL = 32;
export const GRID_LINES_PER_TILE = 5;
export const CORK_TILE = 256;
export const DEFAULT_GRID_COLOR = '#d5dce4';

/**
 * A 160 px tile filled with the background colour, with five vertical and
 * five horizontal lines 32 px apart; the first, opaque and 1.5 px wide, makes
 * every fifth line of the board stronger.
 */
export function gridTile(fill: string, lineColor: string): HTMLCanvasElement {
  const size = GRID_CELL * GRID_LINES_PER_TILE;
  const canvas = document.createElement('canvas');
  canvas.width = size;
  canvas.height = size;
  const ctx = canvas.getContext('2d');
  if (!ctx) return canvas;
  ctx.fillStyle = fill;
  ctx.fillRect(0, 0, size, size);
  ctx.strokeStyle = lineColor;
  for (let i = 0; i < GRID_LINES_PER_TILE; i += 1) {
    const at = i * GRID_CELL + 0.5;
    ctx.globalAlpha = i === 0 ? 1 : 0.55;
    ctx.lineWidth = i === 0 ? 1.5 : 1;
    ctx.beginPath();
    ctx.moveTo(at, 0);
    ctx.lineTo(at, size);
    ctx.moveTo(0, at);
    ctx.lineTo(size, at);
    ctx.stroke();
  }
  ctx.globalAlpha = 1;
  return canvas;
}

const tiles = new Map<string, HTMLCanvasElement>();

/** The theme's tile, made once per page. */
export function boardTile(theme: Theme): HTMLCanvasElement {
  const key = theme.board.kind === 'cork' ? 'cork' : `grid:${theme.board.background}:${theme.board.gridColor ?? ''}`;
  let tile = tiles.get(key);
  if (!tile) {
    tile =
      theme.board.kind === 'cork'
        ? makeCorkTexture(CORK_TILE)
        : gridTile(theme.board.background, theme.board.gridColor ?? DEFAULT_GRID_COLOR);
    tiles.set(key, tile);
  }
  return tile;
}
