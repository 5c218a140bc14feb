// The case a document belongs to.
import type { DocRef } from './activeDocumentStore';
import type { Board } from './boardRecords';
import { getOwn } from './recordHelpers';
import type { MapDocument, Timeline } from './registryRecords';

/** The `caseId` of the board, map or timeline named by `doc`; null when there is none. */
export function docCaseId(
  doc: DocRef | null | undefined,
  boards: Readonly<Record<string, Pick<Board, 'caseId'>>>,
  maps: Readonly<Record<string, MapDocument>>,
  timelines: Readonly<Record<string, Timeline>>,
): string | null {
  if (!doc) return null;
  const record =
    doc.kind === 'board' ? getOwn(boards, doc.id) : doc.kind === 'map' ? getOwn(maps, doc.id) : getOwn(timelines, doc.id);
  return record?.caseId ?? null;
}
