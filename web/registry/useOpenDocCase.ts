// The case of the open board, map or timeline, for the drawers that follow it.
import { useActiveDocument } from '../model/activeDocumentStore';
import { useBoardOutlines } from '../model/boardOutline';
import { docCaseId } from '../model/docCaseId';
import { useMaps, useTimelines } from '../model/useDocRecords';

/** The case of the open document; null with none open. */
export function useOpenDocCase(): string | null {
  const doc = useActiveDocument((s) => s.doc);
  const boards = useBoardOutlines();
  const maps = useMaps();
  const timelines = useTimelines();
  return docCaseId(doc, boards, maps, timelines);
}
