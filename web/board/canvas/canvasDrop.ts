// Drops onto the board: first offered to the case drawer's and the library's
// drags; otherwise dropped files become photos at the drop point and
// recordings continuing the same 30-unit cascade after them.
import type { BoardViewport, Point } from '../../model/boardRecords';
import { detectMediaKind } from '../../media/mediaTypes';
import { handleBoardDrop } from '../boardDrop';
import { screenToBoard } from '../../model/boardGeometry';
import { importBoardPhotos, importBoardRecordings } from '../boardMediaImport';

export const CASCADE_STEP = 30;

/** The dropped files split into recordings (video or audio) and the rest, in their order. */
export function splitDroppedFiles(files: readonly File[]): { others: File[]; recordings: File[] } {
  const others: File[] = [];
  const recordings: File[] = [];
  for (const file of files) (detectMediaKind(file) === null ? others : recordings).push(file);
  return { others, recordings };
}

/** Handles a drop at a canvas point; presentation mode is the caller's check. */
export function dropOnBoard(data: DataTransfer | null, canvasPoint: Point, viewport: BoardViewport): void {
  if (!data) return;
  const point = screenToBoard(canvasPoint, viewport);
  if (handleBoardDrop(data, point)) return;
  const files = Array.from(data.files ?? []);
  if (files.length === 0) return;
  const { others, recordings } = splitDroppedFiles(files);
  if (others.length > 0) void importBoardPhotos(others, point);
  if (recordings.length > 0) {
    const offset = CASCADE_STEP * others.length;
    void importBoardRecordings(recordings, { x: point.x + offset, y: point.y + offset });
  }
}
