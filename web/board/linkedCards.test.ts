// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { CardElement } from '../model/boardRecords';
import { newConnection, newPersonCard, newPlaceCard } from '../model/elementFactories';
import { workspaceStore } from '../model/workspaceStore';
import { personsStore } from '../registry/personsStore';
import { placesStore } from '../registry/placesStore';
import { setStageSize } from '../model/stageSize';
import { threadStyleStore } from '../threads/threadStyleStore';
import { resetPaletteStores, toastTexts } from '../shell/palette/paletteFixtures';
import { appendElements } from '../model/boardOps';

const effects = vi.hoisted(() => ({ applyThreadEffect: vi.fn() }));
vi.mock('../threads/applyThreadEffect', () => effects);

const { linkPersonPlace, placeLinkedCards } = await import('./linkedCards');

let boardId: string;
let personId: string;
let placeId: string;

beforeEach(() => {
  resetPaletteStores();
  vi.clearAllMocks();
  threadStyleStore.setState({}, true);
  setStageSize(1000, 800);
  const caseId = workspaceStore.getState().createCase('Sprawa');
  boardId = workspaceStore.getState().createBoard(caseId, 'Tablica');
  workspaceStore.getState().openBoard(boardId);
  personId = personsStore.getState().createPerson({ firstName: 'Jan', lastName: 'Kowalski' });
  placeId = placesStore.getState().createPlace({ name: 'Bar' }) as string;
});

const state = () => workspaceStore.getState();
const elements = () => state().boards[boardId].elements;
/** Puts elements on the board without an undo step. */
const seed = (...added: Parameters<typeof appendElements>[1]) =>
  state().changeBoard((board) => appendElements(board, added), { record: false });
const card = (id: string) => elements().find((e) => e.id === id) as CardElement;

describe('linking a person with a place on the board', () => {
  it('selects the thread that already joins both cards, says so and records nothing', () => {
    const person = newPersonCard({ x: 0, y: 0 }, personId);
    const place = newPlaceCard({ x: 400, y: 0 }, placeId);
    const thread = newConnection(place.id, person.id);
    seed(person, place, thread);
    expect(linkPersonPlace('person', personId, placeId)).toBe(true);
    expect(state().selection).toEqual([thread.id]);
    expect(toastTexts()).toEqual([['info', 'Już połączone na aktywnej tablicy.']]);
    expect(elements()).toHaveLength(3);
    expect(state().canUndo()).toBe(false);
    expect(effects.applyThreadEffect).not.toHaveBeenCalled();
  });

  it('puts a missing person card 60 left of the place card, level with it, with the thread in one undo step', () => {
    const place = { ...newPlaceCard({ x: 500, y: 300 }, placeId), height: 240 };
    seed(place);
    expect(linkPersonPlace('place', placeId, personId)).toBe(true);
    const [, person, thread] = elements();
    if (person.kind !== 'person' || thread.kind !== 'connection') throw new Error('a person card and a thread expected');
    expect(person.personId).toBe(personId);
    expect(person.x + person.width).toBe(place.x - 60);
    expect(person.y + person.height / 2).toBe(place.y + place.height / 2);
    expect(thread).toMatchObject({ fromId: person.id, toId: place.id, color: '#c0392b' });
    expect(thread.z).toBeGreaterThan(person.z);
    expect(state().selection).toEqual([person.id]);
    expect(toastTexts()).toEqual([['info', 'Połączono nitką na aktywnej tablicy.']]);
    expect(effects.applyThreadEffect).toHaveBeenCalledWith({ id: person.id }, { id: place.id });
    state().undo();
    expect(elements().map((e) => e.id)).toEqual([place.id]);
  });

  it('puts a missing place card 60 right of the topmost person card, level with it', () => {
    const upper = newPersonCard({ x: -300, y: 100 }, personId);
    const lower = newPersonCard({ x: 0, y: 0 }, personId);
    seed(lower);
    seed(upper);
    const result = placeLinkedCards(personId, placeId);
    expect(result).toMatchObject({ ok: true, created: 1, already: false });
    if (!result.ok) return;
    const person = card(result.personCardId);
    const place = card(result.placeCardId);
    expect(person.id).toBe(upper.id);
    expect(place.x).toBe(person.x + person.width + 60);
    expect(place.y + place.height / 2).toBe(person.y + person.height / 2);
  });

  it('puts both cards about the view centre when neither exists, the place clear of the person', () => {
    state().setViewport({ x: 0, y: 0, scale: 1 });
    const result = placeLinkedCards(personId, placeId);
    if (!result.ok) throw new Error('linked expected');
    const person = card(result.personCardId);
    const place = card(result.placeCardId);
    expect([person.x + person.width / 2, person.y + person.height / 2]).toEqual([350, 400]);
    expect(place.x).toBeGreaterThanOrEqual(person.x + person.width + 60);
    expect(place.y + place.height / 2).toBe(400);
    expect(state().selection).toEqual([person.id, place.id]);
  });

  it('joins two cards that have no thread yet and selects both, taking the last chosen thread style', () => {
    threadStyleStore.setState({ color: '#123456', width: 5 }, true);
    const person = newPersonCard({ x: 0, y: 0 }, personId);
    const place = newPlaceCard({ x: 400, y: 0 }, placeId);
    const itemThread = { ...newConnection(person.id, place.id), toItem: 'place:x' };
    seed(person, place, itemThread);
    expect(placeLinkedCards(personId, placeId)).toMatchObject({ ok: true, created: 0, already: false });
    expect(elements().at(-1)).toMatchObject({ kind: 'connection', fromId: person.id, toId: place.id, color: '#123456', width: 5 });
    expect(state().selection).toEqual([person.id, place.id]);
  });

  it.each([
    ['no board is open', () => workspaceStore.setState({ activeBoardId: null })],
    ['the person is gone', () => personsStore.setState({ persons: {} })],
    ['the place is gone', () => placesStore.setState({ places: {} })],
  ])('fails with its toast when %s', (_name, breakIt) => {
    breakIt();
    expect(linkPersonPlace('person', personId, placeId)).toBe(false);
    expect(toastTexts()).toEqual([['error', 'Nie udało się powiązać — otwórz tablicę quovr i spróbuj ponownie.']]);
    expect(elements()).toEqual([]);
  });
});
