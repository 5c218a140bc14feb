// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from 'vitest';
import { workspaceStore } from '../model/workspaceStore';
import { caseEventsStore } from './caseEventsStore';
import { personsStore } from './personsStore';
import { placesStore } from './placesStore';
import { resetPaletteStores } from '../shell/palette/paletteFixtures';
import { insertLibraryEvent, insertLibraryPerson, insertLibraryPlace } from './libraryInsert';

let caseId: string;
let boardId: string;

beforeEach(() => {
  resetPaletteStores();
  caseId = workspaceStore.getState().createCase('Sprawa');
  boardId = workspaceStore.getState().createBoard(caseId, 'Tablica');
});

const elements = () => workspaceStore.getState().boards[boardId].elements;

describe('library cards on the board', () => {
  it('centre the card on the point, on top, selected alone, with the select tool, in one undo step', () => {
    workspaceStore.getState().openBoard(boardId);
    workspaceStore.getState().setTool('note');
    const placeId = placesStore.getState().createPlace({ name: 'Bar' }) as string;
    const personId = personsStore.getState().createPerson({ firstName: 'Jan' });
    expect(insertLibraryPerson(personId, { x: 0, y: 0 })).toBe(true);
    expect(insertLibraryPlace(placeId, { x: 100, y: 50 })).toBe(true);
    const [person, place] = elements();
    expect(place).toMatchObject({ kind: 'placeCard', placeId, display: 'basic' });
    if (place.kind === 'connection' || person.kind === 'connection') throw new Error('cards expected');
    expect([place.x + place.width / 2, place.y + place.height / 2]).toEqual([100, 50]);
    expect(place.z).toBeGreaterThan(person.z);
    expect(workspaceStore.getState().selection).toEqual([place.id]);
    expect(workspaceStore.getState().tool).toBe('select');
    workspaceStore.getState().undo();
    expect(elements()).toEqual([person]);
  });

  it.each([
    ['no open board', false, 'person'],
    ['a missing person', true, 'missing-person'],
    ['a missing place', true, 'missing-place'],
    ['a missing event', true, 'missing-event'],
    ['an event of another case', true, 'other-event'],
  ])('refuse with %s', (_name, open, what) => {
    if (open) workspaceStore.getState().openBoard(boardId);
    const personId = personsStore.getState().createPerson({ firstName: 'Jan' });
    const otherCase = workspaceStore.getState().createCase('Inne');
    const otherEvent = caseEventsStore.getState().createEvent(otherCase) as string;
    const attempts: Record<string, () => boolean> = {
      person: () => insertLibraryPerson(personId, { x: 0, y: 0 }),
      'missing-person': () => insertLibraryPerson('nope', { x: 0, y: 0 }),
      'missing-place': () => insertLibraryPlace('nope', { x: 0, y: 0 }),
      'missing-event': () => insertLibraryEvent('nope', { x: 0, y: 0 }),
      'other-event': () => insertLibraryEvent(otherEvent, { x: 0, y: 0 }),
    };
    expect(attempts[what]()).toBe(false);
    expect(elements()).toEqual([]);
  });

  it('an event of the board’s case gets its card', () => {
    workspaceStore.getState().openBoard(boardId);
    const eventId = caseEventsStore.getState().createEvent(caseId, { title: 'Napad' }) as string;
    expect(insertLibraryEvent(eventId, { x: 10, y: 10 })).toBe(true);
    expect(elements()).toEqual([expect.objectContaining({ kind: 'eventCard', eventId })]);
  });
});
