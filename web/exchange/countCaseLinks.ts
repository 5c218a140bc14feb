// How many of a case's stored links count towards its limit: those whose two
// ends still exist.
import { db } from '../model/localDatabase';
import { endpointCaseMap } from './archiveLinks';

/** The case's links in the database whose two ends lie on its boards, maps, timelines or the places on its maps. */
export async function countCaseLinks(caseId: string): Promise<number> {
  const [links, boards, maps, timelines, places] = await Promise.all([
    db.links.where('caseId').equals(caseId).toArray(),
    db.boards.where('caseId').equals(caseId).toArray(),
    db.maps.where('caseId').equals(caseId).toArray(),
    db.timelines.where('caseId').equals(caseId).toArray(),
    db.places.toArray(),
  ]);
  const endpoints = endpointCaseMap(boards, maps, timelines, places);
  return links.filter((link) => endpoints.caseOf(link.a) !== undefined && endpoints.caseOf(link.b) !== undefined).length;
}
