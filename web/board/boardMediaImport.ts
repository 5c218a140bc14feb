// Files that reach the board (dropped on the canvas, pasted) become photo and
// recording cards through these two entries. The page's own imports stand
// behind them; tests put stand-ins in their place with `setBoardMediaImport`.
import type { Point } from '../model/boardRecords';
import { importRecordings } from '../library/importRecordings';
import { insertPhotos } from './insertPhotos';

export interface BoardMediaImport {
  /** Imports image files and adds a photo card for each, 30 units further each time. */
  insertPhotos(files: File[], point: Point, centre?: boolean): Promise<void>;
  /** Imports audio and video files and adds a recording card for each, 30 units further each time. */
  importRecordings(files: File[], point: Point, centre?: boolean): Promise<void>;
}

const pageImports: BoardMediaImport = { insertPhotos, importRecordings };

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
