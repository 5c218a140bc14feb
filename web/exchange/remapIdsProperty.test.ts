import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import type { ArchiveData } from './archiveSchema';
import { dedupeIds } from './dedupeIds';
import { allIds, archiveData, type Edit } from './remapFixtures';
import { remapIds } from './remapIds';

// Ids of the fixture archive, outsiders, and names an object lookup would trip on.
const ARCHIVE = ['c1', 'b1', 'e-note', 'e-photo', 'e-person', 'img1', 'p1', 'm1', 'sh-line', 'sh-marker', 's1', 't1', 'i1', 'l1', 'pl1', 'ev1', 'md1'];
const POOL = [...ARCHIVE, 'p-out', 'pl-out', 'ev-out', '__proto__', 'constructor'];
const EL = ['boards', 0, 'elements'];

/** Every reference the rules cut to the archive's records, with the set of records it must reach. */
function references(data: ArchiveData): string[] {
  const refs: string[] = [];
  for (const board of data.boards) {
    for (const element of board.elements) {
      refs.push(...(element.mentions ?? []), ...(element.places ?? []));
      if (element.kind === 'person') refs.push(element.personId);
      if (element.kind === 'placeCard') refs.push(element.placeId);
      if (element.kind === 'eventCard') refs.push(element.eventId);
      if (element.kind === 'mapWindow') refs.push(element.mapId);
      if (element.kind === 'timelineWindow') refs.push(element.timelineId);
      if (element.kind === 'recording' && element.eventId !== undefined) refs.push(element.eventId);
      if (element.kind === 'chronicleCard') refs.push(...[element.filter.personId, element.filter.placeId].filter((id) => id !== undefined));
      if (element.kind === 'connection') refs.push(element.fromId, element.toId);
    }
  }
  for (const person of data.persons) refs.push(...person.relations.map((relation) => relation.personId));
  for (const event of data.events) refs.push(event.caseId, ...event.personIds, ...[event.placeId, event.photoImageId].filter((id) => id !== null));
  for (const timeline of data.timelines) {
    for (const item of timeline.events) if (item.sourceEventId !== undefined) refs.push(item.sourceEventId);
  }
  for (const map of data.maps) refs.push(map.caseId, ...(map.placeIds ?? []));
  return refs;
}

const pick = fc.constantFrom(...POOL);
const edits = fc.record({
  person: pick,
  place: pick,
  event: pick,
  recordingEvent: pick,
  mentions: fc.uniqueArray(pick, { maxLength: 4 }),
  eventPersons: fc.uniqueArray(pick, { maxLength: 4 }),
  relation: pick,
  sourceEvent: pick,
  personId: fc.constantFrom('p1', '__proto__', 'constructor'),
  samePerson: fc.boolean(),
});

describe('remapIds over random archives and stored ids', () => {
  it('writes no stored id and points every reference at the archive, a duplicate or a fresh id', () => {
    fc.assert(
      fc.property(edits, fc.uniqueArray(fc.constantFrom(...POOL, 'hasOwnProperty'), { maxLength: POOL.length }), (e, stored) => {
        const list: Edit[] = [
          [['persons', 0, 'id'], e.personId],
          [[...EL, 4, 'personId'], e.person],
          [[...EL, 5, 'placeId'], e.place],
          [[...EL, 9, 'eventId'], e.event],
          [[...EL, 11, 'eventId'], e.recordingEvent],
          [[...EL, 0, 'mentions'], e.mentions],
          [['events', 0, 'personIds'], e.eventPersons],
          [['persons', 0, 'relations', 0, 'personId'], e.relation],
          [['timelines', 0, 'events', 0, 'sourceEventId'], e.sourceEvent],
        ];
        const data = archiveData(...list);
        const storedPerson = { ...data.persons[0], notes: e.samePerson ? data.persons[0].notes : 'inna' };
        const existing = new Set([...stored, ...(e.samePerson ? [data.persons[0].id] : [])]);
        const keep = dedupeIds(data, [storedPerson], [], new Set());
        const result = remapIds(data, existing, keep);

        const written = [...allIds(result)].filter((id) => !keep.has(id));
        expect(written.filter((id) => existing.has(id))).toEqual([]);
        const reachable = allIds(result);
        for (const ref of references(result)) {
          const fresh = !existing.has(ref) && !allIds(data).has(ref) && !POOL.includes(ref);
          expect(reachable.has(ref) || keep.has(ref) || fresh, ref).toBe(true);
        }
      }),
      { numRuns: 200 },
    );
  });
});
