import { beforeEach, describe, expect, it } from 'vitest';
import { newChronicleCard } from '../../model/elementFactories';
import { eventEditorStore } from '../../registry/recordDialogStores';
import { isSeparator, type ContextMenuItem } from '../../ui/contextMenu/contextMenuStore';
import {
  chronicleRowSelectionStore,
  setHoveredChronicleRow,
  setMenuFromPointer,
  toggleChronicleRow,
} from '../../timelines/chronicleRowSelection';
import { chronicleRowMenuItems } from './chronicleRowMenuItems';

const card = newChronicleCard({ x: 0, y: 0 });
const labels = (items: readonly ContextMenuItem[]) => items.map((item) => (isSeparator(item) ? '—' : item.label));

beforeEach(() => {
  chronicleRowSelectionStore.setState({}, true);
  setHoveredChronicleRow(null);
  eventEditorStore.setState({ openId: null, fresh: null });
});

describe('chronicleRowMenuItems', () => {
  it('from the pointer acts on the hovered event row of this card', () => {
    setMenuFromPointer(true);
    toggleChronicleRow(card.id, 'e:wybrane', false);
    setHoveredChronicleRow({ elId: card.id, key: 'e:pod', eventId: 'pod' });
    const items = chronicleRowMenuItems(card, 'sprawa');
    expect(labels(items)).toEqual(['Otwórz wydarzenie', 'Opisz…', 'Dodaj na oś czasu…', 'Dodaj zaznaczone na oś… (1)']);
    const open = items[0];
    if (isSeparator(open) || !('run' in open)) throw new Error('no action');
    open.run();
    expect(eventEditorStore.getState()).toEqual({ openId: 'pod', fresh: null });
  });

  it('from the keyboard acts on the first selected event row', () => {
    setMenuFromPointer(false);
    toggleChronicleRow(card.id, 't:oś', false);
    toggleChronicleRow(card.id, 'e:drugie', true);
    const items = chronicleRowMenuItems(card, 'sprawa');
    const open = items[0];
    if (isSeparator(open) || !('run' in open)) throw new Error('no action');
    open.run();
    expect(eventEditorStore.getState().openId).toBe('drugie');
  });

  it.each<[string, boolean, string[], string[]]>([
    ['only the hovered row selected', true, ['e:pod'], ['Otwórz wydarzenie', 'Opisz…', 'Dodaj na oś czasu…']],
    ['the hovered row among others', true, ['e:pod', 't:oś', 'e:inne'], ['Otwórz wydarzenie', 'Opisz…', 'Dodaj na oś czasu…', 'Dodaj zaznaczone na oś… (2)']],
    ['two rows from the keyboard', false, ['e:a', 'e:b'], ['Otwórz wydarzenie', 'Opisz…', 'Dodaj na oś czasu…', 'Dodaj zaznaczone na oś… (2)']],
  ])('adds the selected events with one more item: %s', (_name, fromPointer, keys, expected) => {
    setMenuFromPointer(fromPointer);
    for (const key of keys) toggleChronicleRow(card.id, key, true);
    setHoveredChronicleRow({ elId: card.id, key: 'e:pod', eventId: 'pod' });
    expect(labels(chronicleRowMenuItems(card, 'sprawa'))).toEqual(expected);
  });

  it('offers the selected events alone when the pointer is on no event row of the card', () => {
    setMenuFromPointer(true);
    toggleChronicleRow(card.id, 'e:a', true);
    toggleChronicleRow(card.id, 'e:b', true);
    setHoveredChronicleRow({ elId: card.id, key: 't:x' });
    expect(labels(chronicleRowMenuItems(card, 'sprawa'))).toEqual(['Dodaj zaznaczone na oś… (2)']);
    expect(chronicleRowMenuItems(card, null)).toEqual([]);
  });

  it.each<[string, () => void, string | null]>([
    ['a row of another card', () => setHoveredChronicleRow({ elId: 'inna', key: 'e:x', eventId: 'x' }), 'sprawa'],
    ['a timeline row', () => setHoveredChronicleRow({ elId: card.id, key: 't:x' }), 'sprawa'],
    ['no hovered row', () => {}, 'sprawa'],
    ['an unknown case', () => setHoveredChronicleRow({ elId: card.id, key: 'e:x', eventId: 'x' }), null],
  ])('gives nothing for %s', (_name, arrange, caseId) => {
    setMenuFromPointer(true);
    arrange();
    expect(chronicleRowMenuItems(card, caseId)).toEqual([]);
  });
});
