// Recording cards from files: each file is stored in the case of the board
// that was open at the start, one after another, and the cards of those that
// went in are added together at the end, while that board is still open.
// The whole run counts as a running import, which closing the window awaits.
import type { Point, RecordingElement } from '../model/boardRecords';
import { newRecording } from '../model/elementFactories';
import { getOwn } from '../model/recordHelpers';
import { runImport } from '../model/runningImports';
import { workspaceStore } from '../model/workspaceStore';
import { mediaProber, type MediaProber } from '../media/probeMedia';
import { importRecordingFile, stripExtension } from '../media/recordingImport';
import { addRecordingCards, centredOn } from './recordingCards';

/** Board units between the cards of one import, on x and on y. */
export const RECORDING_CASCADE_STEP = 30;

/**
 * Each card 30 further on both axes than the last one made; the first centred
 * on the point when `centred`. Given up (the window closes without waiting),
 * it stops at the file in hand, which is stored whole or not at all, and adds
 * the cards of the files stored before it.
 */
export function importRecordings(
  files: readonly File[],
  point: Point,
  centred = false,
  prober: MediaProber = mediaProber,
): Promise<void> {
  return runImport(async (signal) => {
    const { boards, activeBoardId } = workspaceStore.getState();
    const board = getOwn(boards, activeBoardId);
    if (!board) return;
    const cards: RecordingElement[] = [];
    for (const file of files) {
      if (signal.aborted) break;
      const stored = await importRecordingFile(file, board.caseId, prober, signal);
      if (stored === null) continue;
      const offset = RECORDING_CASCADE_STEP * cards.length;
      const card = newRecording(
        { x: point.x + offset, y: point.y + offset },
        { mediaId: stored.id, kind: stored.kind, title: stripExtension(file.name) },
      );
      cards.push(centred ? centredOn(card) : card);
    }
    addRecordingCards(board.id, cards);
  });
}
