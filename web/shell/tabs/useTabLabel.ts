// The name and path shown for a tab, looked up when the tab is drawn.
import { useCallback } from 'react';
import type { DocRef } from '../../model/activeDocumentStore';
import type { Case } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import type { MapDocument, Timeline } from '../../model/registryRecords';
import { useWorkspace } from '../../model/workspaceStore';
import { boardPath } from '../../model/boardTree';
import { useBoardOutlines, type BoardOutlines } from '../../model/boardOutline';
import { useMaps, useTimelines } from '../../model/useDocRecords';

export const PATH_SEPARATOR = ' › ';
export const FALLBACK_CASE_NAME = 'Morvenna';

export interface TabLabel {
  name: string;
  path: string;
}

export interface TabLabelSources {
  cases: readonly Case[];
  boards: BoardOutlines;
  maps: Readonly<Record<string, MapDocument>>;
  timelines: Readonly<Record<string, Timeline>>;
}

/** The case's name, or "Morvenna" when the case is missing or unnamed. */
export function caseName(cases: readonly Case[], caseId: string | null | undefined): string {
  const record = caseId ? cases.find((candidate) => candidate.id === caseId) : undefined;
  return record && record.name !== '' ? record.name : FALLBACK_CASE_NAME;
}

export function tabLabel(ref: DocRef, sources: TabLabelSources): TabLabel {
  if (ref.kind === 'board') {
    const board = getOwn(sources.boards, ref.id);
    const path = boardPath(sources.boards, ref.id).map((entry) => entry.name);
    return { name: board?.name ?? '', path: [caseName(sources.cases, board?.caseId), ...path].join(PATH_SEPARATOR) };
  }
  const record = ref.kind === 'map' ? getOwn(sources.maps, ref.id) : getOwn(sources.timelines, ref.id);
  const name = record?.name ?? '';
  return { name, path: [caseName(sources.cases, record?.caseId), name].join(PATH_SEPARATOR) };
}

/** Labels of tabs; re-evaluated when boards, cases, maps or timelines change. */
export function useTabLabel(): (ref: DocRef) => TabLabel {
  const cases = useWorkspace((s) => s.cases);
  const boards = useBoardOutlines();
  const maps = useMaps();
  const timelines = useTimelines();
  return useCallback((ref: DocRef) => tabLabel(ref, { cases, boards, maps, timelines }), [cases, boards, maps, timelines]);
}
