// The board's media imports as the harness pages build them (in place of
// web/board/boardMediaImport.ts, see e2e/support/harnessStandIns.mjs): the
// page's own imports until a harness puts stand-ins in their place.
import type { Point } from '../../../web/model/boardRecords';
import { insertPhotos } from '../../../web/board/insertPhotos';
import { importRecordings } from '../../../web/library/importRecordings';

export interface BoardMediaImport {
  insertPhotos(files: File[], point: Point, centre?: boolean): Promise<void>;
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
