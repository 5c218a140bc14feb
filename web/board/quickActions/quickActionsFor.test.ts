import { describe, expect, it } from 'vitest';
import type { BoardElement } from '../../model/boardRecords';
import {
  newChronicleCard,
  newConnection,
  newHeading,
  newMapWindow,
  newNote,
  newPhoto,
  newRecording,
} from '../../model/elementFactories';
import { QUICK_ACTION_LOOKS } from './quickActionLooks';
import { fitQuickActions, quickActionsFor, quickActionsForElements, type QuickActionId } from './quickActionsFor';

const at = { x: 0, y: 0 };
const note = newNote(at, 'caveat');
const photo = (caption: string, extra: Partial<BoardElement> = {}) =>
  ({ ...newPhoto(at, 'obraz', 400, 300), caption, ...extra }) as BoardElement;
const thread = newConnection(note.id, 'inny');
const labels = (ids: readonly QuickActionId[]) => ids.map((id) => QUICK_ACTION_LOOKS[id].label);

describe('the quick actions of a selection', () => {
  it.each<[string, BoardElement[], string[]]>([
    [
      'a single note',
      [note],
      ['Kolor', 'Notatka', 'Poprowadź nitkę', 'Mniejszy tekst', 'Większy tekst', 'Duplikuj', 'Wyżej', 'Niżej', 'Usuń', 'Więcej właściwości'],
    ],
    ['a photo with an empty caption', [photo('  ')], ['Notatka', 'Poprowadź nitkę', 'Duplikuj', 'Wyżej', 'Niżej', 'Usuń', 'Więcej właściwości']],
    [
      'a photo with a hidden note',
      [photo('', { note: 'tekst', showNote: false })],
      ['Notatka', 'Poprowadź nitkę', 'Duplikuj', 'Wyżej', 'Niżej', 'Usuń', 'Więcej właściwości'],
    ],
    [
      'a photo with a caption',
      [photo('Zdjęcie')],
      ['Notatka', 'Poprowadź nitkę', 'Mniejszy tekst', 'Większy tekst', 'Duplikuj', 'Wyżej', 'Niżej', 'Usuń', 'Więcej właściwości'],
    ],
    ['a thread', [thread], ['Kolor', 'Grubość nitki', 'Wpisz etykietę nitki', 'Usuń']],
    ['a note and a photo', [note, photo('')], ['Mniejszy tekst', 'Większy tekst', 'Duplikuj', 'Wyżej', 'Niżej', 'Usuń']],
    ['a note and a thread', [note, thread], ['Mniejszy tekst', 'Większy tekst', 'Usuń']],
    ['two headings', [newHeading(at, 'caveat'), newHeading(at, 'caveat')], ['Duplikuj', 'Wyżej', 'Niżej', 'Usuń']],
    [
      'a recording',
      [newRecording(at, { url: 'https://example.com/v', title: 'Film' })],
      ['Odtwórz nagranie', 'Notatka', 'Poprowadź nitkę', 'Mniejszy tekst', 'Większy tekst', 'Duplikuj', 'Wyżej', 'Niżej', 'Usuń', 'Więcej właściwości'],
    ],
    [
      'a map window',
      [newMapWindow(at, 'mapa', { center: at, zoom: 1 })],
      ['Przybliż mapę w oknie', 'Oddal mapę w oknie', 'Cała mapa', 'Otwórz mapę', 'Notatka', 'Poprowadź nitkę', 'Duplikuj', 'Wyżej', 'Niżej', 'Usuń', 'Więcej właściwości'],
    ],
    ['nothing', [], []],
  ])('%s', (_name, elements, expected) => {
    expect(labels(quickActionsForElements(elements, true))).toEqual(expected);
  });

  it('by kinds alone counts the text kinds as scalable', () => {
    expect(quickActionsFor(['chronicleCard'])).toContain('biggerText');
    expect(quickActionsFor(['heading'])).not.toContain('biggerText');
    expect(quickActionsFor([newChronicleCard(at).kind, 'connection'], true)).toEqual(['smallerText', 'biggerText', 'delete']);
  });

  it('drops the text-size buttons first when the buttons do not fit', () => {
    const all = quickActionsFor(['note']);
    expect(fitQuickActions(all, 33, 330)).toEqual(all);
    expect(fitQuickActions(all, 33, 329)).toEqual(['color', 'note', 'string', 'duplicate', 'up', 'down', 'delete', 'more']);
  });
});
