import { describe, expect, it } from 'vitest';
import { createActivityLog, ACTIVITY_MERGE_WINDOW_MS } from './activityLog';
import { describeBoardChange, describeMapChange, describeTimelineChange } from './activityDocuments';
import { describeCaseEventChange, describePersonChange, describePlaceChange } from './activityRecords';
import type { ActivityInput } from './activityTypes';
import { noNames } from './activityFixtures';
import type { Board, BoardElement, RecordingMoment } from './boardRecords';
import type { CaseEvent, MapDocument, MapShape, Person, Place, Timeline, TimelineItem } from './registryRecords';
import { newBoard, newCaseEvent, newMap, newPerson, newPlace, newTimeline, newTimelineItem } from './recordFactories';
import { newHeading, newPhoneCard, newRecording } from './elementFactories';
import { personDisplayName } from './recordHelpers';

// Each step: time offset (ms), then an entry to add or a seal.
type Step = { t: number; input?: ActivityInput; seal?: true };

/** Every state after the first as an edit of the one before, `gap` ms apart from `start` on. */
function edits<T>(states: readonly T[], describe: (before: T, after: T) => ActivityInput | null, start = 0, gap = 200): Step[] {
  return states.slice(1).map((after, i) => {
    const input = describe(states[i], after);
    if (!input) throw new Error(`edit ${i + 1} describes nothing`);
    return { t: start + i * gap, input };
  });
}

/** What a field holds while a text is typed into it, from empty to whole. */
const typing = (text: string) => Array.from({ length: text.length + 1 }, (_, i) => text.slice(0, i));

// Boards: two phone cards, a recording and a heading.
const phoneA = { ...newPhoneCard({ x: 0, y: 0 }), id: 'phA' };
const phoneB = { ...newPhoneCard({ x: 300, y: 0 }), id: 'phB' };
const recording = { ...newRecording({ x: 0, y: 300 }, { url: 'https://example.com/v', title: 'Przesłuchanie' }), id: 'rec' };
const heading = { ...newHeading({ x: 0, y: 600 }, 'courier-prime'), id: 'hd' };
const emptyBoard: Board = { ...newBoard('case-1', 'Tablica'), id: 'B', elements: [phoneA, phoneB, recording, heading] };

/** The board with these elements patched; the others stay the very same objects. */
function onBoard(patches: Record<string, Record<string, unknown>>): Board {
  return {
    ...emptyBoard,
    elements: emptyBoard.elements.map((el) => (patches[el.id] ? ({ ...el, ...patches[el.id] } as BoardElement) : el)),
  };
}
const boardEdits = (boards: Board[], start?: number) =>
  edits(boards, (a, b) => describeBoardChange(a, b, noNames), start);
const phoneTyped = (id: string, text: string, done: Record<string, Record<string, unknown>> = {}) =>
  typing(text).map((number) => onBoard({ ...done, [id]: { number } }));
const moments = (...list: RecordingMoment[]) => onBoard({ rec: { moments: list } });
const scaled = (a: number, b: number, rec?: number) =>
  onBoard({ phA: { fontScale: a }, phB: { fontScale: b }, ...(rec === undefined ? {} : { rec: { fontScale: rec } }) });

// Registry records.
const person: Person = newPerson({ id: 'os' });
const place: Place = newPlace({ id: 'pl', name: '' });
const caseEvent: CaseEvent = newCaseEvent('case-1', { id: 'ev', title: '' });

// A map with a marker and a line.
const marker: MapShape = { id: 'mk', kind: 'marker', color: '#f00', point: { x: 1, y: 1 }, label: '', icon: 'pin' };
const line: MapShape = { id: 'ln', kind: 'line', color: '#000', points: [{ x: 0, y: 0 }], width: 2, arrow: false };
const map: MapDocument = { ...newMap('case-1', 'Miasto'), id: 'M', shapes: [marker, line] };
const withShapes = (patches: Record<string, Record<string, unknown>>): MapDocument => ({
  ...map,
  shapes: map.shapes.map((s) => (patches[s.id] ? ({ ...s, ...patches[s.id] } as MapShape) : s)),
});
const mapEdits = (maps: MapDocument[], start?: number) => edits(maps, (a, b) => describeMapChange(a, b, noNames), start);

// A timeline with one item.
const item: TimelineItem = { ...newTimelineItem(1000, 'Inne'), id: 'it', title: 'Pościg' };
const timeline: Timeline = { ...newTimeline('case-1', 'Noc'), id: 'T', events: [item] };
const withItem = (patch: Partial<TimelineItem>): Timeline => ({ ...timeline, events: [{ ...item, ...patch }] });

const cases: { name: string; steps: Step[]; labels: string[] }[] = [
  {
    name: 'a phone number typed character by character',
    steps: boardEdits(phoneTyped('phA', '555-987-654')),
    labels: ['Zmieniono kartę numeru'],
  },
  {
    name: 'two moments added to a recording and named',
    steps: boardEdits([
      moments(),
      moments({ t: 5, label: '' }),
      moments({ t: 5, label: 'Wejście' }),
      moments({ t: 5, label: 'Wejście' }, { t: 62, label: '' }),
      moments({ t: 5, label: 'Wejście' }, { t: 62, label: 'Wyjście' }),
    ]),
    labels: ['Zmieniono nagranie „Przesłuchanie”'],
  },
  {
    name: 'a recording title typed: the entry describes the latest change',
    steps: boardEdits(typing('Nocna rozmowa').map((title) => onBoard({ rec: { title } }))),
    labels: ['Zmieniono nagranie „Nocna rozmowa”'],
  },
  {
    name: 'a title typed',
    steps: boardEdits(typing('Podejrzani').map((text) => onBoard({ hd: { text } }))),
    labels: ['Zmieniono tekst nagłówka „Podejrzani”'],
  },
  {
    name: 'two different cards changed one after the other',
    steps: [...boardEdits(phoneTyped('phA', '555')), ...boardEdits(phoneTyped('phB', '600', { phA: { number: '555' } }), 1000)],
    labels: ['Zmieniono kartę numeru', 'Zmieniono kartę numeru'],
  },
  {
    name: 'a card and a recording changed one after the other',
    steps: [
      ...boardEdits(phoneTyped('phA', '5')),
      ...boardEdits([onBoard({ phA: { number: '5' } }), onBoard({ phA: { number: '5' }, rec: { moments: [{ t: 1, label: '' }] } })], 300),
    ],
    labels: ['Zmieniono nagranie „Przesłuchanie”', 'Zmieniono kartę numeru'],
  },
  {
    name: 'the same card changed again after more than 5 s',
    steps: [
      ...boardEdits(phoneTyped('phA', '55')),
      ...boardEdits(phoneTyped('phA', '555').slice(2), 200 + ACTIVITY_MERGE_WINDOW_MS + 1),
    ],
    labels: ['Zmieniono kartę numeru', 'Zmieniono kartę numeru'],
  },
  {
    name: 'the same card changed again after a seal',
    steps: [...boardEdits(phoneTyped('phA', '55')), { t: 300, seal: true }, ...boardEdits(phoneTyped('phA', '555').slice(2), 400)],
    labels: ['Zmieniono kartę numeru', 'Zmieniono kartę numeru'],
  },
  {
    name: 'several cards changed together merge only with the same set',
    steps: [
      // Both phones scaled twice, then one phone and the recording.
      ...boardEdits([emptyBoard, scaled(1.2, 1.2), scaled(1.4, 1.4)]),
      ...boardEdits([scaled(1.4, 1.4), scaled(1.6, 1.4, 1.6)], 500),
    ],
    labels: ['Zmieniono 2 elementy', 'Zmieniono 2 elementy'],
  },
  {
    name: 'a person’s first name typed',
    steps: edits(
      typing('Anna').map((firstName) => ({ ...person, firstName })),
      (a, b) => describePersonChange(a, b, personDisplayName),
    ),
    labels: ['Zmieniono imię osoby „Anna”'],
  },
  {
    name: 'a place’s name typed',
    steps: edits(
      typing('Bar Vanilla').map((name) => ({ ...place, name })),
      (a, b) => describePlaceChange(a, b, null),
    ),
    labels: ['Zmieniono nazwę miejsca „Bar Vanilla”'],
  },
  {
    name: 'a case event’s description typed',
    steps: edits(
      typing('Strzały').map((description) => ({ ...caseEvent, description })),
      describeCaseEventChange,
    ),
    labels: ['Zmieniono opis wydarzenia „Wydarzenie”'],
  },
  {
    name: 'a marker’s label typed on a map',
    steps: mapEdits(typing('Kryjówka').map((label) => withShapes({ mk: { label } }))),
    labels: ['Zmieniono znacznik „Kryjówka”'],
  },
  {
    name: 'two shapes recoloured one after the other',
    steps: [
      ...mapEdits([map, withShapes({ ln: { color: '#111' } }), withShapes({ ln: { color: '#222' } })]),
      ...mapEdits([withShapes({ ln: { color: '#222' } }), withShapes({ ln: { color: '#222' }, mk: { color: '#333' } })], 500),
    ],
    labels: ['Zmieniono znacznik', 'Zmieniono linię'],
  },
  {
    name: 'a timeline item recoloured several times',
    steps: edits([timeline, withItem({ color: '#111' }), withItem({ color: '#222' }), withItem({ color: '#333' })], describeTimelineChange),
    labels: ['Zmieniono wydarzenie „Pościg”'],
  },
  {
    name: 'a timeline item’s title typed',
    steps: edits(
      typing('Ucieczka').map((title) => withItem({ title })),
      describeTimelineChange,
    ),
    labels: ['Zmieniono tytuł wydarzenia „Ucieczka”'],
  },
];

describe('quick edits of one thing merge into one entry', () => {
  it.each(cases)('$name', ({ steps, labels }) => {
    let clock = 1_000_000;
    const log = createActivityLog({ now: () => clock });
    for (const step of steps) {
      clock = 1_000_000 + step.t;
      if (step.seal) log.getState().seal();
      if (step.input) log.getState().add(step.input);
    }
    expect(log.getState().entries.map((e) => e.label)).toEqual(labels);
  });
});
