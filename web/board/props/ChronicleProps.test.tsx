// @vitest-environment jsdom
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ChronicleCardElement, ChronicleFilter } from '../../model/boardRecords';
import { newChronicleCard } from '../../model/elementFactories';
import { activate, activeBoard, boardOf, caseEvent, person, place, seedRegistry } from '../../threads/threadFixtures';
import { placesStore } from '../../registry/placesStore';
import { placeIcon } from '../../model/placeVocabulary';
import { ChronicleProps } from './ChronicleProps';
import { withFilterKey } from './chronicleFilterChoices';
import { renderFor, undoAll } from './propsFixtures';
import { openChronicleExport } from '../../timelines/openChronicleExport';

vi.mock('../../timelines/openChronicleExport', () => ({ openChronicleExport: vi.fn() }));

const NOON = new Date(2024, 4, 10, 12, 0).getTime();
const MINUTE = 60_000;
const places = () => placesStore.getState().places;
const card = () => activeBoard().elements.find((e) => e.id === 'ch') as ChronicleCardElement;
const optionTexts = (name: string) =>
  Array.from((screen.getByRole('combobox', { name }) as HTMLSelectElement).options).map((o) => o.text);

function setUp(filter: ChronicleFilter = {}) {
  activate(boardOf([{ ...newChronicleCard({ x: 0, y: 0 }), id: 'ch', filter }]));
  renderFor(ChronicleProps, 'ch');
}

/** Types a time of day into the picker named `label`, on the day it shows. */
function typeTime(label: string, text: string) {
  const picker = screen.getByRole('group', { name: label });
  const valueButton = within(picker).getByRole('button', { name: new RegExp(`^${label}:`) });
  if (valueButton.getAttribute('aria-expanded') === 'false') fireEvent.click(valueButton);
  const input = within(picker).getByRole('textbox', { name: `${label} — godzina` });
  fireEvent.change(input, { target: { value: text } });
  fireEvent.keyDown(input, { key: 'Enter' });
}

beforeEach(() => {
  seedRegistry({
    persons: [person('zen', 'Zenon', 'Adamski'), person('luk', 'Łukasz', 'Bąk'), person('lu', 'Lucyna', 'Cichy'), person('out', 'Obcy', 'Ktoś')],
    places: [place('bar', 'Bar', { icon: '🍺' }), place('apt', 'Apteka', { icon: '💊' }), place('far', 'Daleko')],
    events: [
      caseEvent('e1', { personIds: ['zen', 'luk', 'gone'], placeId: 'bar' }),
      caseEvent('e2', { personIds: ['lu', 'zen'], placeId: 'apt' }),
      caseEvent('x', { personIds: ['out'], placeId: 'far' }, 'other-case'),
    ],
  });
});

afterEach(() => {
  cleanup();
  vi.mocked(openChronicleExport).mockClear();
});

describe('withFilterKey', () => {
  it.each([
    [{ from: 1, to: 2 }, 'personId', 'p', { personId: 'p', from: 1, to: 2 }],
    [{ personId: 'p', from: 1 }, 'personId', '', { from: 1 }],
    [{ personId: 'p', from: 1 }, 'from', undefined, { personId: 'p' }],
  ] as const)('%o with %s = %j gives %o', (filter, key, value, expected) => {
    const next = withFilterKey(filter, key, value);
    expect(next).toEqual(expected);
    expect(Object.values(next)).not.toContain(undefined);
  });
});

describe('ChronicleProps', () => {
  it('offers the persons and places of the case events, with the filter ones, by name', () => {
    setUp({ personId: 'out', placeId: 'far' });
    // Persons of other cases and missing ids are left out; "Obcy Ktoś" is the filter's own.
    expect(optionTexts('Filtr: osoba')).toEqual(['Wszystkie', 'Lucyna Cichy', 'Łukasz Bąk', 'Obcy Ktoś', 'Zenon Adamski']);
    expect(optionTexts('Filtr: miejsce')).toEqual(['Wszystkie', '💊 Apteka', '🍺 Bar', `${placeIcon(places().far)} Daleko`]);
    expect((screen.getByRole('combobox', { name: 'Filtr: osoba' }) as HTMLSelectElement).value).toBe('out');
  });

  it('writes the filter whole, an emptied choice leaving its key out', () => {
    setUp({ from: NOON });
    fireEvent.change(screen.getByRole('combobox', { name: 'Filtr: osoba' }), { target: { value: 'lu' } });
    expect(card().filter).toEqual({ personId: 'lu', from: NOON });
    fireEvent.change(screen.getByRole('combobox', { name: 'Filtr: miejsce' }), { target: { value: 'bar' } });
    fireEvent.change(screen.getByRole('combobox', { name: 'Filtr: osoba' }), { target: { value: '' } });
    expect(card().filter).toEqual({ placeId: 'bar', from: NOON });
    expect(undoAll()).toBe(3);
  });

  it('accepts "Od" equal to "Do" and refuses one minute later under the changed field', () => {
    setUp({ from: NOON - 60 * MINUTE, to: NOON });
    typeTime('Od', '12:00');
    expect(card().filter).toEqual({ from: NOON, to: NOON });
    expect(screen.queryByRole('alert')).toBeNull();
    typeTime('Od', '12:01');
    expect(card().filter).toEqual({ from: NOON, to: NOON });
    const alert = screen.getByRole('alert');
    expect(alert.textContent).toBe('„Od” musi być przed „Do”.');
    expect(within(screen.getByRole('group', { name: 'Od' })).getByRole('alert')).toBe(alert);
    // A refused "Do" moves the message under "Do"; an accepted change clears it.
    typeTime('Do', '11:59');
    expect(within(screen.getByRole('group', { name: 'Do' })).getByRole('alert')).toBeTruthy();
    expect(within(screen.getByRole('group', { name: 'Od' })).queryByRole('alert')).toBeNull();
    typeTime('Do', '13:00');
    expect(card().filter).toEqual({ from: NOON, to: NOON + 60 * MINUTE });
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('an empty "Do" takes a typed time, or a clicked day, to the day and time of "Od"', () => {
    setUp({ from: NOON });
    typeTime('Do', '18:30');
    expect(card().filter).toEqual({ from: NOON, to: NOON + 390 * MINUTE });
    fireEvent.click(within(screen.getByRole('group', { name: 'Do' })).getByRole('button', { name: 'Wyczyść' }));
    fireEvent.click(within(screen.getByRole('group', { name: 'Do' })).getByRole('button', { name: '10.05.2024' }));
    expect(card().filter).toEqual({ from: NOON, to: NOON });
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('clearing a time removes its key', () => {
    setUp({ from: NOON, to: NOON + MINUTE });
    fireEvent.click(within(screen.getByRole('group', { name: 'Do' })).getByRole('button', { name: 'Wyczyść' }));
    expect(card().filter).toEqual({ from: NOON });
  });

  it('edits the title live in one step per visit and toggles the timelines', () => {
    setUp();
    const title = screen.getByRole('textbox', { name: 'Tytuł' });
    fireEvent.change(title, { target: { value: 'K' } });
    fireEvent.change(title, { target: { value: 'Kronika maja' } });
    fireEvent.blur(title);
    const timelines = screen.getByRole('checkbox', { name: 'Także oś czasu' });
    fireEvent.click(timelines);
    expect(card()).toMatchObject({ title: 'Kronika maja', includeTimelines: true });
    expect(undoAll()).toBe(2);
    expect(card()).toMatchObject({ title: 'Kronika', includeTimelines: false });
  });

  it('"Eksportuj kronikę…" comes last and opens the export of the case with the card\'s settings', () => {
    setUp({ placeId: 'bar' });
    const buttons = screen.getAllByRole('button');
    const exportButton = buttons[buttons.length - 1] as HTMLButtonElement;
    expect([exportButton.textContent, exportButton.disabled]).toEqual(['Eksportuj kronikę…', false]);
    fireEvent.click(exportButton);
    expect(vi.mocked(openChronicleExport).mock.calls).toEqual([
      [{ caseId: activeBoard().caseId, title: 'Kronika', filter: { placeId: 'bar' }, includeTimelines: false }],
    ]);
  });
});
