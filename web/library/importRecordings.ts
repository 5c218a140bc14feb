// Recording cards from files: each file is stored in the case of the board
// that was open at the start, one after another, and the cards of those that
// went in are added together at the end, while that board is still open.
import type { Point, RecordingElement } from '../model/boardRecords';
import { newRecording } from '../model/elementFactories';
import { getOwn } from '../model/recordHelpers';
import { workspaceStore } from '../model/workspaceStore';
import { mediaProber, type MediaProber } from '../media/probeMedia';
import { importRecordingFile, stripExtension } from '../media/recordingImport';
import { addRecordingCards, centredOn } from './recordingCards';

/** Board units between the cards of one import, on x and on y. */
export const RECORDING_CASCADE_STEP = 30;

/** Each card 30 further on both axes than the last one made; the first centred on the point when `centred`. */
export async function importRecordings(
  files: readonly File[],
  point: Point,
  centred = false,
  prober: MediaProber = mediaProber,
): Promise<void> {
  const { boards, activeBoardId } = workspaceStore.getState();
  const board = getOwn(boards, activeBoardId);
  if (!board) return;
  const cards: RecordingElement[] = [];
  for (const file of files) {
    const stored = await importRecordingFile(file, board.caseId, prober);
    if (stored === null) continue;
    const offset = RECORDING_CASCADE_STEP * cards.length;
    const card = newRecording(
      { x: point.x + offset, y: point.y + offset },
      { mediaId: stored.id, kind: stored.kind, title: stripExtension(file.name) },
    );
    cards.push(centred ? centredOn(card) : card);
  }
  addRecordingCards(board.id, cards);
}
