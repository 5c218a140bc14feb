// Files that reach the board (dropped on the canvas, pasted) become photo and
// recording cards through these two entries.
import type { Point } from '../model/boardRecords';
import { importRecordings } from '../library/importRecordings';
import { insertPhotos } from './insertPhotos';

/** Imports image files and adds a photo card for each, 30 units further each time. */
export function importBoardPhotos(files: File[], point: Point, centre = false): Promise<void> {
  return insertPhotos(files, point, centre);
}

/** Imports audio and video files and adds a recording card for each, 30 units further each time. */
export function importBoardRecordings(files: File[], point: Point, centre = false): Promise<void> {
  return importRecordings(files, point, centre);
}
