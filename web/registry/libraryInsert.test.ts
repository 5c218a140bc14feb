// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from 'vitest';
import { workspaceStore } from '../model/workspaceStore';
import { caseEventsStore } from './caseEventsStore';
import { personsStore } from './personsStore';
import { placesStore } from './placesStore';
import { resetPaletteStores } from '../shell/palette/paletteFixtures';
import {
  dropLibraryItem,
  insertLibraryEvent,
  insertLibraryImage,
  insertLibraryPerson,
  insertLibraryPlace,
  insertLibraryRecording,
} from './libraryInsert';
import { libraryStore } from '../media/libraryStore';
import type { ImageRecord, MediaRecord } from '../model/registryRecords';
import { setStageSize } from '../model/stageSize';
import { DND_EVENT, DND_IMAGE, DND_PERSON, DND_PLACE, DND_RECORDING } from '../ui/dragTypes';
import { boardViewCenter } from './boardViewCenter';

let caseId: string;
let boardId: string;

beforeEach(() => {
  resetPaletteStores();
  libraryStore.setState({
    images: [{ id: 'img', caseId: null, width: 400, height: 200, name: 'foto.png', createdAt: 1 } as ImageRecord],
    media: [{ id: 'rec', caseId: 'c', kind: 'audio', name: 'rozmowa.nagranie.mp3', size: 10, duration: 3, createdAt: 1 } as MediaRecord],
  });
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

const drop = (data: Record<string, string>) => ({ getData: (type: string) => data[type] ?? '' });

describe('library drops and "Wstaw"', () => {
  it('a photo takes the image\'s proportions and a recording the file name with its extension as title', () => {
    workspaceStore.getState().openBoard(boardId);
    expect(insertLibraryImage('img', { x: 0, y: 0 })).toBe(true);
    expect(insertLibraryRecording('rec', { x: 0, y: 0 })).toBe(true);
    const [photo, recording] = elements();
    expect(photo).toMatchObject({ kind: 'photo', imageId: 'img' });
    if (photo.kind === 'connection') throw new Error('card expected');
    expect(photo.width / photo.height).toBe(2);
    expect(recording).toMatchObject({ kind: 'recording', mediaId: 'rec', title: 'rozmowa.nagranie.mp3' });
  });

  it('an image or recording not among the loaded lists inserts nothing', () => {
    workspaceStore.getState().openBoard(boardId);
    expect(insertLibraryImage('gone', { x: 0, y: 0 })).toBe(false);
    expect(insertLibraryRecording('img', { x: 0, y: 0 })).toBe(false);
    expect(elements()).toEqual([]);
  });

  it('a drag carrying an image and a person inserts the photo', () => {
    workspaceStore.getState().openBoard(boardId);
    const personId = personsStore.getState().createPerson({ firstName: 'Jan' });
    expect(dropLibraryItem(drop({ [DND_PERSON]: personId, [DND_IMAGE]: 'img' }), { x: 50, y: 60 })).toBe(true);
    expect(elements()).toEqual([expect.objectContaining({ kind: 'photo', imageId: 'img' })]);
  });

  it.each([
    ['a person', () => ({ [DND_PERSON]: personsStore.getState().createPerson({ firstName: 'Jan' }) }), 'person'],
    ['a place', () => ({ [DND_PLACE]: placesStore.getState().createPlace({ name: 'Bar' }) as string }), 'placeCard'],
    ['a recording', () => ({ [DND_RECORDING]: 'rec' }), 'recording'],
    ['an event of the case', () => ({ [DND_EVENT]: caseEventsStore.getState().createEvent(caseId) as string }), 'eventCard'],
  ])('%s lands centred on the drop point', (_name, data, kind) => {
    workspaceStore.getState().openBoard(boardId);
    expect(dropLibraryItem(drop(data()), { x: 300, y: 200 })).toBe(true);
    const [card] = elements();
    if (card.kind === 'connection') throw new Error('card expected');
    expect(card.kind).toBe(kind);
    expect([card.x + card.width / 2, card.y + card.height / 2]).toEqual([300, 200]);
  });

  it.each([
    ['an event of another case', () => ({ [DND_EVENT]: caseEventsStore.getState().createEvent(workspaceStore.getState().createCase('Inne')) as string })],
    ['a person deleted while dragged', () => ({ [DND_PERSON]: 'gone' })],
    ['no library type', () => ({ 'text/plain': 'img' })],
    ['a person id naming a built-in property', () => ({ [DND_PERSON]: '__proto__' })],
    ['a place id naming a built-in property', () => ({ [DND_PLACE]: 'constructor' })],
    ['an event id naming a built-in property', () => ({ [DND_EVENT]: 'toString' })],
  ])('%s inserts nothing', (_name, data) => {
    workspaceStore.getState().openBoard(boardId);
    const history = workspaceStore.getState().historyVersion;
    expect(dropLibraryItem(drop(data()), { x: 0, y: 0 })).toBe(false);
    expect(elements()).toEqual([]);
    expect(workspaceStore.getState().historyVersion).toBe(history);
  });

  it('"Wstaw" twice without moving the view stacks two cards on one spot, the second on top and selected', () => {
    setStageSize(800, 600);
    workspaceStore.getState().openBoard(boardId);
    const personId = personsStore.getState().createPerson({ firstName: 'Jan' });
    for (let i = 0; i < 2; i += 1) insertLibraryPerson(personId, boardViewCenter()!);
    const [first, second] = elements();
    if (first.kind === 'connection' || second.kind === 'connection') throw new Error('cards expected');
    expect([second.x, second.y]).toEqual([first.x, first.y]);
    expect(second.z).toBeGreaterThan(first.z);
    expect(workspaceStore.getState().selection).toEqual([second.id]);
  });

  it('no board centre without an active board', () => {
    expect(boardViewCenter()).toBeNull();
  });
});
