// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { newPersonCard } from '../../model/elementFactories';
import { MAX_RELATIONS } from '../../model/limits';
import { appendElements } from '../../model/boardOps';
import type { Person } from '../../model/registryRecords';
import { workspaceStore } from '../../model/workspaceStore';
import { setStageSize } from '../../model/stageSize';
import { resetPaletteStores, toastTexts } from '../../shell/palette/paletteFixtures';
import { registryPickerStore } from '../fields/registryPickerStore';
import { personsStore, usePersons } from '../personsStore';
import { personDialogStore } from '../recordDialogStores';
import { PersonForm } from './PersonForm';
// Documents open through the frame's navigation, as in the page.
import { installDocumentOpener } from '../../shell/tabs/navigation';

installDocumentOpener();

function Bound({ id }: { id: string }) {
  const person = usePersons((s) => s.persons[id]);
  return person ? <PersonForm person={person} autoFocus /> : null;
}

const persons = () => personsStore.getState().persons;
const create = (patch: Partial<Person>) => personsStore.getState().createPerson(patch);
let boardId: string;

beforeEach(() => {
  resetPaletteStores();
  setStageSize(1000, 800);
  const caseId = workspaceStore.getState().createCase('Sprawa');
  boardId = workspaceStore.getState().createBoard(caseId, 'Tablica');
  workspaceStore.getState().openBoard(boardId);
});
afterEach(cleanup);

describe('person form: names and notes', () => {
  it('writes every keystroke of "Imię" as typed and leaves it to the board’s undo untouched', () => {
    const id = create({});
    render(<Bound id={id} />);
    const first = screen.getByRole('textbox', { name: 'Imię' });
    expect(document.activeElement).toBe(first);
    // A board change before the typing, so that the board has a step to undo.
    workspaceStore.getState().changeBoard((b) => appendElements(b, [newPersonCard({ x: 0, y: 0 }, id)]));
    for (const text of ['J', 'Ja', 'Jan', 'Jan ']) {
      fireEvent.change(first, { target: { value: text } });
      expect(persons()[id].firstName).toBe(text);
    }
    workspaceStore.getState().undo();
    expect(workspaceStore.getState().boards[boardId].elements).toEqual([]);
    expect(persons()[id].firstName).toBe('Jan ');
    expect(first).toHaveProperty('value', 'Jan ');
  });

  it.each([
    ['Nazwisko', 'lastName'],
    ['Rodzina / organizacja', 'family'],
    ['Narodowość', 'nationality'],
  ] as const)('writes "%s" to %s', (label, key) => {
    const id = create({});
    render(<Bound id={id} />);
    fireEvent.change(screen.getByRole('textbox', { name: label }), { target: { value: ' x ' } });
    expect(persons()[id][key]).toBe(' x ');
  });

  it('keeps no mention lists for a person picked in the notes', () => {
    const id = create({});
    create({ firstName: 'Ewa', lastName: 'Lis' });
    render(<Bound id={id} />);
    const notes = screen.getByRole('textbox', { name: 'Notatki' });
    fireEvent.change(notes, { target: { value: '@Ew', selectionStart: 3 } });
    fireEvent.keyDown(notes, { key: 'Enter' });
    expect(persons()[id].notes).toBe('@Ewa Lis ');
    expect(Object.keys(persons()[id])).not.toContain('mentions');
  });
});

describe('person form: photo and linking', () => {
  it('removes the registry photo and opens the picker to link a place', () => {
    const id = create({ photoImageId: 'img-1' });
    render(<Bound id={id} />);
    const photo = screen.getByRole('region', { name: 'Zdjęcie' });
    fireEvent.click(within(photo).getByRole('button', { name: 'Usuń zdjęcie' }));
    expect(persons()[id].photoImageId).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Powiąż z miejscem…' }));
    expect(registryPickerStore.getState()).toEqual({ kind: 'place', linkTo: id });
  });
});

describe('person form: phones', () => {
  it('adds, edits, labels and removes numbers, writing the whole list', () => {
    const id = create({});
    render(<Bound id={id} />);
    fireEvent.click(screen.getByRole('button', { name: '+ Dodaj numer' }));
    expect(persons()[id].phones).toEqual([{ number: '' }]);
    expect(screen.getByRole('button', { name: 'Wstaw numer 1 na tablicę' })).toHaveProperty('disabled', true);
    fireEvent.change(screen.getByRole('textbox', { name: 'Numer telefonu 1' }), { target: { value: '555-01' } });
    fireEvent.change(screen.getByRole('textbox', { name: 'Etykieta numeru 1' }), { target: { value: 'praca' } });
    expect(persons()[id].phones).toEqual([{ number: '555-01', label: 'praca' }]);
    fireEvent.change(screen.getByRole('textbox', { name: 'Etykieta numeru 1' }), { target: { value: '' } });
    expect(persons()[id].phones).toEqual([{ number: '555-01' }]);

    fireEvent.click(screen.getByRole('button', { name: 'Wstaw numer 555-01 na tablicę' }));
    expect(workspaceStore.getState().boards[boardId].elements).toMatchObject([{ kind: 'phone', number: '555-01' }]);

    fireEvent.click(screen.getByRole('button', { name: 'Usuń numer 555-01' }));
    expect(persons()[id].phones).toEqual([]);
  });

  it('stops adding at 20 numbers', () => {
    const id = create({ phones: Array.from({ length: 20 }, (_, i) => ({ number: String(i) })) });
    render(<Bound id={id} />);
    expect(screen.getByRole('button', { name: '+ Dodaj numer' })).toHaveProperty('disabled', true);
  });

  it('shows who else has the number, opens them and joins the cards by a thread, reporting each outcome', () => {
    const id = create({ firstName: 'Jan', phones: [{ number: '+48 555 01' }] });
    const ewa = create({ firstName: 'Ewa', phones: [{ number: '4855501' }] });
    create({ firstName: 'Olek', phones: [{ number: '999' }] });
    render(<Bound id={id} />);
    const line = document.querySelector('.pe-shared') as HTMLElement;
    expect(line.textContent).toBe('Ten sam numer (+48 555 01): Ewa Połącz nitką');
    expect(document.querySelectorAll('.pe-shared')).toHaveLength(1);

    const join = within(line).getByRole('button', { name: 'Połącz nitką z Ewa' });
    fireEvent.click(join);
    fireEvent.click(join);
    expect(toastTexts()).toEqual([
      ['info', 'Połączono nitką z numerem.'],
      ['info', 'Te karty są już połączone nitką.'],
    ]);
    const thread = workspaceStore.getState().boards[boardId].elements.find((e) => e.kind === 'connection');
    expect(thread).toMatchObject({ label: '+48 555 01' });

    act(() => workspaceStore.setState({ activeBoardId: null, toasts: [] }));
    fireEvent.click(join);
    expect(toastTexts()).toEqual([['error', 'Otwórz tablicę, aby połączyć karty nitką.']]);

    fireEvent.click(within(line).getByRole('button', { name: 'Ewa' }));
    expect(personDialogStore.getState().openId).toBe(ewa);
  });
});

describe('person form: relations', () => {
  it('searches folded names, adds with a trimmed label, keeps the search and lists a deleted person as gone', () => {
    const id = create({ firstName: 'Jan' });
    const lukasz = create({ firstName: 'Łukasz', lastName: 'Żak' });
    const anna = create({ firstName: 'Anna' });
    create({ firstName: 'Zenon' });
    render(<Bound id={id} />);
    const select = screen.getByRole('combobox', { name: 'Osoba' }) as HTMLSelectElement;
    expect([...select.options].map((o) => o.text)).toEqual(['Anna', 'Łukasz Żak', 'Zenon']);

    const search = screen.getByRole('searchbox', { name: 'Szukaj osoby' });
    fireEvent.change(search, { target: { value: '  lukasz zak ' } });
    expect([...select.options].map((o) => o.text)).toEqual(['Łukasz Żak']);
    fireEvent.change(screen.getByRole('textbox', { name: 'Etykieta' }), { target: { value: '  brat ' } });
    fireEvent.click(screen.getByRole('button', { name: 'Dodaj' }));
    expect(persons()[id].relations).toEqual([{ personId: lukasz, label: 'brat' }]);
    expect(screen.getByRole('textbox', { name: 'Etykieta' })).toHaveProperty('value', '');
    expect(search).toHaveProperty('value', '  lukasz zak ');

    fireEvent.change(search, { target: { value: 'nikt' } });
    expect(screen.getByRole('button', { name: 'Dodaj' })).toHaveProperty('disabled', true);
    fireEvent.change(search, { target: { value: '' } });
    fireEvent.change(select, { target: { value: anna } });
    fireEvent.click(screen.getByRole('button', { name: 'Dodaj' }));
    const list = document.querySelector('.pe-relations .pe-list') as HTMLElement;
    expect([...list.querySelectorAll('li span')].map((s) => s.textContent)).toEqual(['Łukasz Żak — brat', 'Anna']);

    act(() => personsStore.setState({ persons: { ...persons(), [id]: { ...persons()[id], relations: [...persons()[id].relations, { personId: 'gone', label: '' }] } } }));
    expect(screen.getByRole('button', { name: 'Usuń powiązanie Brak osoby' })).toBeTruthy();
    act(() => personsStore.getState().deletePerson(lukasz));
    expect([...list.querySelectorAll('li span')].map((s) => s.textContent)).toEqual(['Anna', 'Brak osoby']);
    fireEvent.click(screen.getByRole('button', { name: 'Usuń powiązanie Anna' }));
    expect(persons()[id].relations).toEqual([{ personId: 'gone', label: '' }]);
  });

  it('stops adding at 200 relations', () => {
    const other = create({ firstName: 'Ewa' });
    const id = create({ relations: Array.from({ length: MAX_RELATIONS }, () => ({ personId: other, label: '' })) });
    render(<Bound id={id} />);
    expect(screen.getByRole('button', { name: 'Dodaj' })).toHaveProperty('disabled', true);
  });
});

describe('person form: appearances', () => {
  it('lists the boards holding the person’s card or a mention, opening the board on the first such element', () => {
    const id = create({ firstName: 'Jan' });
    const caseId = workspaceStore.getState().boards[boardId].caseId;
    const other = workspaceStore.getState().createBoard(caseId, 'Druga');
    workspaceStore.getState().createBoard(caseId, 'Pusta');
    render(<Bound id={id} />);
    expect(screen.getByText('Brak.', { selector: '.pe-appearances p' })).toBeTruthy();
    act(() => personDialogStore.setState({ openId: id, fresh: null }));

    act(() => {
      const own = newPersonCard({ x: 0, y: 0 }, id);
      const workspace = workspaceStore.getState();
      workspace.changeBoard((b) => appendElements(b, [own, { ...own, id: 'again' }]), { boardId: other, record: false });
      workspace.changeBoard((b) => appendElements(b, [{ ...newPersonCard({ x: 0, y: 0 }, 'x'), mentions: [id] }]), {
        boardId,
        record: false,
      });
    });
    const rows = screen.getAllByRole('button', { name: /^Sprawa › / });
    expect(rows.map((row) => row.textContent)).toEqual(['Sprawa › Tablica', 'Sprawa › Druga']);
    fireEvent.click(rows[1]);
    expect(workspaceStore.getState().activeBoardId).toBe(other);
    expect(workspaceStore.getState().selection).toEqual([workspaceStore.getState().boards[other].elements[0].id]);
    expect(personDialogStore.getState().openId).toBeNull();
  });
});
