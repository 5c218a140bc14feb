// The case of the document the user works in.
import { activeDocumentStore } from '../../model/activeDocumentStore';
import { getOwn } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import { docCaseId } from '../../model/docCaseId';
import { currentMaps, currentTimelines } from '../../model/docStores';

/**
 * The case of the active board when a board is active (null when that board
 * is unknown), else the case of the open map or timeline, else null.
 */
export function activeDocCaseId(): string | null {
  const { boards, activeBoardId } = workspaceStore.getState();
  if (activeBoardId !== null) return getOwn(boards, activeBoardId)?.caseId ?? null;
  const doc = activeDocumentStore.getState().doc;
  if (doc === null || doc.kind === 'board') return null;
  return docCaseId(doc, boards, currentMaps(), currentTimelines());
}
