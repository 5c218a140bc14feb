// Where an activity entry happened, read from the stores as they are now.
import type { DocRef } from '../../model/activeDocumentStore';
import type { ActivityEntry } from '../../model/activityTypes';
import type { Case } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';

export const PLACE_SEPARATOR = ' › ';

/** The names the place line reads, by id. */
export interface PlaceNameSources {
  cases: readonly Case[];
  boards: Readonly<Record<string, { name: string }>>;
  maps: Readonly<Record<string, { name: string }>>;
  timelines: Readonly<Record<string, { name: string }>>;
}

function docName(doc: DocRef, sources: PlaceNameSources): string | undefined {
  const records = doc.kind === 'board' ? sources.boards : doc.kind === 'map' ? sources.maps : sources.timelines;
  return getOwn(records, doc.id)?.name;
}

/** The case's name and the document's name, whichever exist, joined by " › ". */
export function activityPlace(entry: Pick<ActivityEntry, 'caseId' | 'doc'>, sources: PlaceNameSources): string {
  const caseName = entry.caseId === undefined ? undefined : sources.cases.find((c) => c.id === entry.caseId)?.name;
  const documentName = entry.doc === undefined ? undefined : docName(entry.doc, sources);
  return [caseName, documentName].filter((name): name is string => name !== undefined && name !== '').join(PLACE_SEPARATOR);
}
