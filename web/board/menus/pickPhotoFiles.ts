// "Zdjęcie…" of the board's menu: the system chooser of image files; the
// chosen photos go to the board with the first one's top-left corner up and
// left of the clicked point.
import type { Point } from '../../model/boardRecords';
import { insertPhotos } from '../insertPhotos';
import { FIRST_PHOTO_OFFSET, PHOTO_ACCEPT } from '../overlays/PhotoFileInput';

export function pickPhotoFiles(point: Point): void {
  const input = document.createElement('input');
  input.type = 'file';
  input.multiple = true;
  input.accept = PHOTO_ACCEPT;
  input.addEventListener('change', () => {
    const files = Array.from(input.files ?? []);
    if (files.length === 0) return;
    void insertPhotos(files, { x: point.x - FIRST_PHOTO_OFFSET.x, y: point.y - FIRST_PHOTO_OFFSET.y });
  });
  input.click();
}
