// Picture boxes of the photo card in its two frames.
import type { PhotoElement } from '../model/boardRecords';
import type { Box } from './stamps';

/** The folder look: a caption band of 30 under the picture, or 12 without a caption. */
export function folderPhotoLayout(el: Pick<PhotoElement, 'id' | 'width' | 'height' | 'caption'>) {
  const band = el.caption !== '' ? 30 : 12;
  const box: Box = { x: 10, y: 26, width: Math.max(0, el.width - 20), height: Math.max(0, el.height - 16 - 10 - band) };
  return {
    band,
    box,
    tabWidth: Math.min(120, 0.45 * el.width),
    tabText: `QUOVRA ${Array.from(el.id).slice(0, 4).join('').toUpperCase()}`,
  };
}

/** The polaroid look: a border of 12 and a band of 50 at the bottom. */
export function polaroidLayout(el: Pick<PhotoElement, 'width' | 'height'>) {
  const box: Box = { x: 12, y: 12, width: Math.max(0, el.width - 24), height: Math.max(0, el.height - 12 - 50) };
  return { box };
}
