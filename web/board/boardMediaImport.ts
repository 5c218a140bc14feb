// Photos and recordings dropped on the board go through these; the library
// installs the real imports (and tests install stand-ins).
import type { Point } from '../model/boardRecords';

export interface BoardMediaImport {
  /** Imports image files and adds a photo card for each, 30 units further each time. */
  insertPhotos(files: File[], point: Point, centre?: boolean): Promise<void>;
  /** Imports audio and video files and adds a recording card for each, 30 units further each time. */
  importRecordings(files: File[], point: Point, centre?: boolean): Promise<void>;
}

const none: BoardMediaImport = {
  insertPhotos: async () => undefined,
  importRecordings: async () => undefined,
};

let current: BoardMediaImport = none;

export function setBoardMediaImport(media: BoardMediaImport | null): void {
  current = media ?? none;
}

export function insertPhotos(files: File[], point: Point, centre = false): Promise<void> {
  return current.insertPhotos(files, point, centre);
}

export function importRecordings(files: File[], point: Point, centre = false): Promise<void> {
  return current.importRecordings(files, point, centre);
}
