// The cork tile behind timelines on the cork board, made once per page.
import { makeCorkTexture } from '../ui/corkTexture';

export const CORK_TILE_SIZE = 256;

let tile: HTMLCanvasElement | null = null;

export function timelineCorkTile(): HTMLCanvasElement {
  tile ??= makeCorkTexture(CORK_TILE_SIZE);
  return tile;
}
