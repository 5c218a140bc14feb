// Photo cards from image files: each file is imported into the board's case
// in turn, and the photos are added together once all are in (or the import
// is given up), only while the board they were meant for is still the open
// one.
import type { BoardElement, Point } from '../model/boardRecords';
import { newPhoto } from '../model/elementFactories';
import { workspaceStore } from '../model/workspaceStore';
import { ImageImportError, importImageFile } from '../media/imageImport';
import { appendElements } from '../model/boardOps';
import { runImport } from '../model/runningImports';
import { activeBoard } from '../registry/insertCards';

export const PHOTO_FAILED_MESSAGE = 'Nie udało się dodać zdjęcia.';
const CASCADE_STEP = 30;

/**
 * Each photo 30 further on both axes than the last one made; centred on its
 * spot when `centre`. The run counts as a running import, which closing the
 * window awaits. Given up, it stops at once: the file in hand is not
 * stored, and the photos stored before it get their cards in the same turn.
 */
export function insertPhotos(files: readonly File[], point: Point, centre = false): Promise<void> {
  return runImport((signal) => photosIn(files, point, centre, signal));
}

async function photosIn(files: readonly File[], point: Point, centre: boolean, signal: AbortSignal): Promise<void> {
  const board = activeBoard();
  if (!board) return;
  const photos: BoardElement[] = [];
  for (const file of files) {
    if (signal.aborted) break;
    try {
      const image = await importImageFile(file, board.caseId, undefined, signal);
      const offset = CASCADE_STEP * photos.length;
      const spot = { x: point.x + offset, y: point.y + offset };
      const photo = newPhoto(spot, image.id, image.width, image.height);
      photos.push(centre ? { ...photo, x: spot.x - photo.width / 2, y: spot.y - photo.height / 2 } : photo);
    } catch (failure) {
      if (signal.aborted) break;
      if (!(failure instanceof ImageImportError)) console.warn('Nie udało się dodać zdjęcia', failure);
      workspaceStore.getState().toast('error', failure instanceof ImageImportError ? failure.message : PHOTO_FAILED_MESSAGE);
    }
  }
  if (photos.length === 0) return;
  const workspace = workspaceStore.getState();
  if (workspace.activeBoardId !== board.id) return;
  workspace.changeBoard((current) => appendElements(current, photos), { boardId: board.id });
  workspaceStore.getState().setSelection(photos.map((photo) => photo.id));
}

