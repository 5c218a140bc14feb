// The usage of the open document's case, worked out only while an
// only-this-case filter is on.
import { useLibrary } from '../media/libraryStore';
import { useMaps, useTimelines } from '../model/useDocRecords';
import { useWorkspace } from '../model/workspaceStore';
import { caseUsage, type CaseUsage } from './caseUsage';

const UNUSED: CaseUsage = Object.freeze({ persons: new Set<string>(), places: new Set<string>() });

export function useCaseUsage(caseId: string | null): CaseUsage {
  const isWanted = useLibrary((s) => s.personFilter.onlyCase || s.placeFilter.onlyCase) && caseId !== null;
  // Without a filter on, changes of the boards need not re-render the drawer.
  const boards = useWorkspace((s) => (isWanted ? s.boards : null));
  const maps = useMaps();
  const timelines = useTimelines();
  return caseId !== null && boards !== null ? caseUsage(caseId, boards, maps, timelines) : UNUSED;
}
