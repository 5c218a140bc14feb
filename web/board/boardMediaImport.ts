// Files that reach the board (dropped on the canvas, pasted) become photo and
// recording cards through these two entries. The page's own imports stand
// behind them; tests put stand-ins in their place with `setBoardMediaImport`.
import type { Point } from '../model/boardRecords';
import { workspaceStore } from '../model/workspaceStore';
import { insertPhotos } from './insertPhotos';

export interface BoardMediaImport {
  /** Imports image files and adds a photo card for each, 30 units further each time. */
  insertPhotos(files: File[], point: Point, centre?: boolean): Promise<void>;
  /** Imports audio and video files and adds a recording card for each, 30 units further each time. */
  importRecordings(files: File[], point: Point, centre?: boolean): Promise<void>;
}

export const recordingFailedMessage = (name: string) => `Nie udało się dodać nagrania „${name}”.`;

/**
 * Recordings are stored by the recording import, which comes with the
 * recording player; until then each file gets the import's own failure
 * message rather than vanishing without a word.
 */
async function refuseRecordings(files: File[]): Promise<void> {
  for (const file of files) workspaceStore.getState().toast('error', recordingFailedMessage(file.name));
}

const pageImports: BoardMediaImport = { insertPhotos, importRecordings: refuseRecordings };

let current: BoardMediaImport = pageImports;

/** Puts stand-ins in place of the page's imports; null brings the page's back. */
export function setBoardMediaImport(media: BoardMediaImport | null): void {
  current = media ?? pageImports;
}

export function importBoardPhotos(files: File[], point: Point, centre = false): Promise<void> {
  return current.insertPhotos(files, point, centre);
}

export function importBoardRecordings(files: File[], point: Point, centre = false): Promise<void> {
  return current.importRecordings(files, point, centre);
}
