// @vitest-environment jsdom
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { PhoneElement } from '../../model/boardRecords';
import { newPhoneCard } from '../../model/elementFactories';
import type { Person } from '../../model/registryRecords';
import { personsStore } from '../../registry/personsStore';
import { closePersonDialog, personDialogStore } from '../../registry/recordDialogStores';
import { activate, activeBoard, boardOf, person, seedRegistry, toastTexts } from '../../threads/threadFixtures';
import { assignCandidates } from './phoneAssign';
import { PhoneCardProps } from './PhoneCardProps';
import { renderFor, undoAll } from './propsFixtures';

const card = () => activeBoard().elements.find((e) => e.id === 'ph') as PhoneElement;
const withPhones = (p: Person, ...numbers: string[]): Person => ({ ...p, phones: numbers.map((number) => ({ number })) });
const optionNames = () =>
  Array.from((screen.getByRole('combobox', { name: 'Osoba do przypisania' }) as HTMLSelectElement).options).map((o) => o.text);
const assignButton = () => screen.getByRole('button', { name: 'Przypisz do osoby' }) as HTMLButtonElement;
const phonesOf = (id: string) => personsStore.getState().persons[id].phones ?? [];

function setUp(number: string, label?: string, persons: Person[] = []) {
  seedRegistry({ persons });
  activate(boardOf([{ ...newPhoneCard({ x: 0, y: 0 }, number, label), id: 'ph' }]));
  renderFor(PhoneCardProps, 'ph');
}

const owner = withPhones(person('ola', 'Ola', 'Nowak'), '(600) 100-200');
const others = [
  person('zen', 'Zenon', 'Adamski'),
  person('luk', 'Łukasz', 'Bąk'),
  person('lu', 'Lucyna', 'Cichy'),
  person('ala', 'Alicja', 'Zając'),
];

beforeEach(() => closePersonDialog());
afterEach(cleanup);

describe('assignCandidates', () => {
  const persons = Object.fromEntries([owner, ...others].map((p) => [p.id, p]));
  it.each([
    ['', ['Alicja Zając', 'Lucyna Cichy', 'Łukasz Bąk', 'Zenon Adamski']],
    ['  ŁUK ', ['Łukasz Bąk']],
    ['nowak', []],
    ['x', []],
  ])('query %j lists %j, never an owner of the number', (query, names) => {
    const list = assignCandidates(persons, '600100200', query).map((p) => `${p.firstName} ${p.lastName}`);
    expect(list).toEqual(names);
  });
});

describe('PhoneCardProps', () => {
  it('lists the owners of the number whatever its formatting, each opening the person', () => {
    setUp('600 100 200', undefined, [owner, ...others]);
    const section = screen.getByRole('region', { name: 'Właściciele numeru' });
    fireEvent.click(within(section).getByRole('button', { name: 'Ola Nowak' }));
    expect(personDialogStore.getState().openId).toBe('ola');
    expect(optionNames()).not.toContain('Ola Nowak');
  });

  it('says so when nobody owns the number', () => {
    setUp('777', undefined, others);
    expect(screen.getByRole('region', { name: 'Właściciele numeru' }).textContent).toBe(
      'Numer nie należy do żadnej osoby z kartoteki.',
    );
  });

  it('assigns the number with its label to the chosen person and clears the search', () => {
    setUp('555 123', 'służbowy', others);
    const search = screen.getByRole('searchbox', { name: 'Szukaj osoby do przypisania' }) as HTMLInputElement;
    fireEvent.change(search, { target: { value: 'u' } });
    expect(optionNames()).toEqual(['Lucyna Cichy', 'Łukasz Bąk']);
    fireEvent.change(screen.getByRole('combobox', { name: 'Osoba do przypisania' }), { target: { value: 'luk' } });
    fireEvent.click(assignButton());
    expect(phonesOf('luk')).toEqual([{ number: '555 123', label: 'służbowy' }]);
    expect(search.value).toBe('');
    // The new owner is listed as such and no longer offered.
    expect(within(screen.getByRole('region', { name: 'Właściciele numeru' })).getByRole('button', { name: 'Łukasz Bąk' })).toBeTruthy();
    expect(optionNames()).toEqual(['Alicja Zając', 'Lucyna Cichy', 'Zenon Adamski']);
  });

  it('keeps the chosen person while listed, else takes the first', () => {
    setUp('555', undefined, others);
    const select = screen.getByRole('combobox', { name: 'Osoba do przypisania' }) as HTMLSelectElement;
    fireEvent.change(select, { target: { value: 'zen' } });
    fireEvent.change(screen.getByRole('searchbox'), { target: { value: 'a' } });
    expect(select.value).toBe('zen');
    fireEvent.change(screen.getByRole('searchbox'), { target: { value: 'cy' } });
    expect(select.value).toBe('lu');
    fireEvent.click(assignButton());
    expect(phonesOf('lu')).toEqual([{ number: '555' }]);
  });

  it('gives a person with 20 numbers nothing and says why', () => {
    const full = withPhones(person('full', 'Pełny', 'Kalendarz'), ...Array.from({ length: 20 }, (_, i) => `10${i}`));
    setUp('999', undefined, [full]);
    fireEvent.click(assignButton());
    expect(phonesOf('full')).toHaveLength(20);
    expect(toastTexts()).toEqual(['error: Limit 20 numerów osoby.']);
  });

  it.each([
    ['a blank number', '  ', others],
    ['nobody to choose', '555', []],
  ])('cannot assign with %s', (_what, number, persons) => {
    setUp(number, undefined, persons);
    expect(assignButton().disabled).toBe(true);
  });

  it('edits number and label live, one step per visit; an empty label removes it', () => {
    setUp('1', 'dom', []);
    const number = screen.getByRole('textbox', { name: 'Numer' }) as HTMLInputElement;
    expect(number.type).toBe('tel');
    expect(number.inputMode).toBe('tel');
    fireEvent.change(number, { target: { value: '12' } });
    fireEvent.change(number, { target: { value: '123' } });
    fireEvent.blur(number);
    const label = screen.getByRole('textbox', { name: 'Etykieta' });
    fireEvent.change(label, { target: { value: 'do' } });
    fireEvent.change(label, { target: { value: '' } });
    fireEvent.blur(label);
    expect(card().number).toBe('123');
    expect('label' in card()).toBe(false);
    expect(undoAll()).toBe(2);
    expect(card()).toMatchObject({ number: '1', label: 'dom' });
  });
});
