import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { createStore } from 'zustand/vanilla';
import { registerDocStore } from '../model/docStores';
import type { CaseEvent, Timeline } from '../model/registryRecords';
import { newCaseEvent, newPerson, newPlace, newTimeline, newTimelineItem } from '../model/recordFactories';
import { caseEventsStore } from '../registry/caseEventsStore';
import { personsStore } from '../registry/personsStore';
import { placesStore } from '../registry/placesStore';
import { byId } from '../registry/registryStoreKit';
import { chronicleDocRows, narrowedFilter, type ChronicleSource } from './chronicleDoc';

const at = (day: number, hour = 12, minute = 0) => new Date(2024, 2, day, hour, minute).getTime();
const dayStart = (day: number) => new Date(2024, 2, day).getTime();
const dayEnd = (day: number) => new Date(2024, 2, day, 23, 59, 59, 999).getTime();

function event(id: string, start: number | null, patch: Partial<CaseEvent> = {}): CaseEvent {
  return { ...newCaseEvent('A', { id, title: id, start, ...patch }), createdAt: start ?? 0 };
}

const source = (patch: Partial<ChronicleSource> = {}): ChronicleSource => ({
  caseId: 'A',
  title: 'Kronika',
  filter: {},
  includeTimelines: false,
  ...patch,
});

let leave: () => void = () => {};

beforeEach(() => {
  personsStore.setState({
    persons: byId([newPerson({ id: 'ola', firstName: 'Ola', lastName: 'Żak' }), newPerson({ id: 'anon' })]),
  });
  placesStore.setState({ places: byId([newPlace({ id: 'lodz', name: 'Łódź' })]) });
});

afterEach(() => leave());

describe('narrowedFilter', () => {
  it.each([
    ['a dialog range inside the card’s range narrows it', { from: at(11, 14), to: at(20) }, { from: dayStart(10), to: dayEnd(12) }, { from: at(11, 14), to: dayEnd(12) }],
    ['a wider dialog range never widens the card’s', { from: at(11), to: at(12) }, { from: dayStart(1), to: dayEnd(30) }, { from: at(11), to: at(12) }],
    ['without a card range the dialog’s holds', {}, { from: dayStart(10) }, { from: dayStart(10) }],
    ['without a dialog range the card’s holds', { to: at(5) }, {}, { to: at(5) }],
  ])('%s', (_name, filter, range, expected) => {
    expect(narrowedFilter({ personId: 'ola', ...filter }, range)).toEqual({ personId: 'ola', ...expected });
  });
});

describe('chronicleDocRows', () => {
  it('exports 11.03 14:00 to 12.03 23:59:59.999 for a dialog range 10.03–12.03 on a card from 11.03 14:00', () => {
    caseEventsStore.setState({
      events: byId([
        event('before', at(11, 13, 59)),
        event('first', at(11, 14)),
        event('last', dayEnd(12)),
        event('after', dayStart(13)),
        event('undated', null),
        event('other-case', at(12), { caseId: 'B' }),
      ]),
    });
    const rows = chronicleDocRows(source({ filter: { from: at(11, 14) } }), { from: dayStart(10), to: dayEnd(12) });
    expect(rows.map((row) => row.title)).toEqual(['first', 'last']);
  });

  it('writes the cells: when, the place, the persons that exist, the title and description as stored, the notes', () => {
    caseEventsStore.setState({
      events: byId([
        event('e1', at(7, 22), {
          end: at(8, 2),
          title: '',
          placeId: 'lodz',
          personIds: ['ola', 'gone', 'anon'],
          description: 'Opis',
          notes: 'Sprawdzić',
        }),
        event('e2', null, { placeId: 'gone' }),
      ]),
    });
    expect(chronicleDocRows(source(), {})).toEqual([
      { when: '07.03.2024 22:00 – 08.03.2024 02:00', where: 'Łódź', who: 'Ola Żak, Bez nazwy', title: '', description: 'Opis', notes: 'Sprawdzić' },
      { when: 'Bez daty', where: '', who: '', title: 'e2', description: '', notes: '' },
    ]);
  });

  it('joins timeline rows, which never carry notes, only when the source includes timelines', () => {
    caseEventsStore.setState({ events: byId([event('e1', at(7, 9), { notes: 'Notatka' })]) });
    const item = { ...newTimelineItem(at(7, 10), 'Inne'), id: 'i1', title: 'Z osi', mentions: ['ola'], places: ['lodz'] };
    const timeline: Timeline = { ...newTimeline('A'), id: 't1', events: [item] };
    leave = registerDocStore('timelines', createStore(() => ({ timelines: byId([timeline]) })));
    expect(chronicleDocRows(source(), {}).map((row) => row.title)).toEqual(['e1']);
    const rows = chronicleDocRows(source({ includeTimelines: true }), {});
    expect(rows.map((row) => [row.title, row.notes])).toEqual([['e1', 'Notatka'], ['Z osi', undefined]]);
    expect(rows[1]).not.toHaveProperty('notes');
    expect([rows[1].who, rows[1].where]).toEqual(['Ola Żak', 'Łódź']);
  });
});
