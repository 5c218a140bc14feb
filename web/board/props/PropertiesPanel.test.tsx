// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { BoardElement } from '../../model/boardRecords';
import {
  newConnection,
  newEventCard,
  newHeading,
  newNote,
  newPersonCard,
  newPlaceCard,
} from '../../model/elementFactories';
import { newCaseEvent, newPerson, newPlace } from '../../model/recordFactories';
import { getOwn } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import { shellStore } from '../../ui/shellStore';
import { caseEventsStore } from '../../registry/caseEventsStore';
import { personsStore } from '../../registry/personsStore';
import { placesStore } from '../../registry/placesStore';
import { personDialogStore, closePersonDialog } from '../../registry/recordDialogStores';
import { PropertiesPanel } from './PropertiesPanel';

let caseId: string;

/** The fields a full person card offers, in order. */
const FULL_PERSON_FIELDS = ['Rodzina / ekipa', 'Telefon', 'Narodowość', 'Powiązania', 'Notatki', 'Pieczątka'];

function elementOf(id: string): BoardElement {
  const { boards, activeBoardId } = workspaceStore.getState();
  const found = getOwn(boards, activeBoardId)?.elements.find((element) => element.id === id);
  if (!found) throw new Error(`no element ${id}`);
  return found;
}

function elements(): BoardElement[] {
  const { boards, activeBoardId } = workspaceStore.getState();
  return getOwn(boards, activeBoardId)?.elements ?? [];
}

/** Undoes every step of the active board and tells how many there were. */
function undoAll(): number {
  let steps = 0;
  while (workspaceStore.getState().canUndo()) {
    act(() => workspaceStore.getState().undo());
    steps += 1;
  }
  return steps;
}

function putOnBoard(...added: BoardElement[]): void {
  workspaceStore.getState().changeBoard((board) => ({ ...board, elements: [...board.elements, ...added] }), { record: false });
}

function select(...ids: string[]): void {
  act(() => workspaceStore.getState().setSelection(ids));
}

const heads = () => screen.queryAllByRole('button', { expanded: true }).map((head) => head.textContent?.trim());
const panelTitle = () => document.querySelector('.props-panel h2')?.textContent ?? null;
const section = (head: string) => screen.getByRole('button', { name: head }).closest('.panel-section') as HTMLElement;

beforeEach(() => {
  shellStore.setState({ propsCollapsed: false });
  personsStore.setState({ persons: {} });
  placesStore.setState({ places: {} });
  caseEventsStore.setState({ events: {} });
  closePersonDialog();
  workspaceStore.setState({ cases: [], boards: {}, activeBoardId: null, selection: [], toasts: [] });
  const workspace = workspaceStore.getState();
  caseId = workspace.createCase('Sprawa');
  workspace.openBoard(workspace.createBoard(caseId, 'Tablica'));
});

afterEach(cleanup);

describe('PropertiesPanel: which panel shows', () => {
  it.each<[string, ('note' | 'note2' | 'heading' | 'heading2' | 'thread')[], string | null]>([
    ['no selection', [], null],
    ['a note and a thread', ['note', 'thread'], null],
    ['two notes', ['note', 'note2'], 'Zaznaczone elementy'],
    ['two headings', ['heading', 'heading2'], null],
    ['one heading', ['heading'], 'Właściwości'],
    ['one thread', ['thread'], 'Właściwości'],
  ])('%s', (_name, chosen, title) => {
    const note = newNote({ x: 0, y: 0 }, 'caveat');
    const note2 = newNote({ x: 400, y: 0 }, 'caveat');
    const all = {
      note,
      note2,
      heading: newHeading({ x: 0, y: 300 }, 'caveat'),
      heading2: newHeading({ x: 0, y: 600 }, 'caveat'),
      thread: newConnection(note.id, note2.id),
    };
    putOnBoard(...Object.values(all));
    render(<PropertiesPanel />);
    select(...chosen.map((name) => all[name].id));
    expect(panelTitle()).toBe(title);
  });

  it.each<[string, () => BoardElement, string[]]>([
    [
      'a note',
      () => newNote({ x: 0, y: 0 }, 'caveat'),
      ['Wygląd', 'Zaczepienie nitek', 'Notatka', 'Powiązania', 'Warstwa'],
    ],
    ['a thread', () => newConnection('a', 'b'), ['Wygląd', 'Notatka', 'Powiązania']],
    [
      'a person card',
      () => {
        const person = newPerson({ firstName: 'Jan' });
        personsStore.setState({ persons: { [person.id]: person } });
        return newPersonCard({ x: 0, y: 0 }, person.id);
      },
      ['Osoba', 'Wygląd', 'Pokaż na karcie', 'Pieczątka', 'Zaczepienie nitek', 'Notatka', 'Powiązania', 'Warstwa'],
    ],
    [
      'a place card',
      () => {
        const place = newPlace({ name: 'Bank' });
        placesStore.setState({ places: { [place.id]: place } });
        return newPlaceCard({ x: 0, y: 0 }, place.id);
      },
      ['Miejsce', 'Wygląd', 'Pokaż na karcie', 'Pieczątka', 'Zaczepienie nitek', 'Notatka', 'Powiązania', 'Warstwa'],
    ],
    [
      'a person card of a missing person',
      () => newPersonCard({ x: 0, y: 0 }, 'gone'),
      ['Wygląd', 'Pokaż na karcie', 'Pieczątka', 'Zaczepienie nitek', 'Notatka', 'Powiązania', 'Warstwa'],
    ],
  ])('the sections of %s in order, then "Usuń"', (_name, make, expected) => {
    const element = make();
    putOnBoard(element);
    render(<PropertiesPanel />);
    select(element.id);
    expect(heads()).toEqual(expected);
    const last = document.querySelector('.side-body')!.lastElementChild!;
    expect(last.className).toBe('props-actions');
    expect(within(last as HTMLElement).getByRole('button').textContent).toBe('Usuń');
  });

  it('"Usuń" deletes the element with its threads', () => {
    const note = newNote({ x: 0, y: 0 }, 'caveat');
    const other = newNote({ x: 400, y: 0 }, 'caveat');
    putOnBoard(note, other, newConnection(note.id, other.id));
    render(<PropertiesPanel />);
    select(note.id);
    fireEvent.click(screen.getByRole('button', { name: 'Usuń' }));
    expect(elements().map((element) => element.id)).toEqual([other.id]);
    expect(panelTitle()).toBeNull();
  });

  it('an event card of another case keeps "Otwórz wydarzenie" in its appearance', () => {
    const event = newCaseEvent('other-case', { title: 'Napad' });
    caseEventsStore.setState({ events: { [event.id]: event } });
    const card = newEventCard({ x: 0, y: 0 }, event.id);
    putOnBoard(card);
    render(<PropertiesPanel />);
    select(card.id);
    expect(heads()).not.toContain('Wydarzenie');
    expect((within(section('Wygląd')).getByRole('button', { name: 'Otwórz wydarzenie' }) as HTMLButtonElement).disabled).toBe(false);
  });

  it('an event card of the board\'s case shows its event\'s form first, under "Wydarzenie"', () => {
    const event = newCaseEvent(caseId, { title: 'Napad' });
    caseEventsStore.setState({ events: { [event.id]: event } });
    const card = newEventCard({ x: 0, y: 0 }, event.id);
    putOnBoard(card);
    render(<PropertiesPanel />);
    select(card.id);
    expect(heads()[0]).toBe('Wydarzenie');
    const title = within(section('Wydarzenie')).getByRole('textbox', { name: 'Tytuł' }) as HTMLInputElement;
    expect(title.value).toBe('Napad');
    fireEvent.change(title, { target: { value: 'Napad na bank' } });
    expect(getOwn(caseEventsStore.getState().events, event.id)?.title).toBe('Napad na bank');
  });

  it('a new element starts with its sections open again', () => {
    const a = newNote({ x: 0, y: 0 }, 'caveat');
    const b = newNote({ x: 400, y: 0 }, 'caveat');
    putOnBoard(a, b);
    render(<PropertiesPanel />);
    select(a.id);
    fireEvent.click(screen.getByRole('button', { name: 'Notatka' }));
    expect(screen.getByRole('button', { name: 'Notatka' }).getAttribute('aria-expanded')).toBe('false');
    select(b.id);
    expect(screen.getByRole('button', { name: 'Notatka' }).getAttribute('aria-expanded')).toBe('true');
  });
});

describe('PropertiesPanel: controls and their undo steps', () => {
  it('a person card\'s new display resets its size; "Otwórz kartotekę" opens the person', () => {
    const person = newPerson({ firstName: 'Jan' });
    personsStore.setState({ persons: { [person.id]: person } });
    const card = { ...newPersonCard({ x: 0, y: 0 }, person.id, 'basic'), width: 555, height: 666 };
    putOnBoard(card);
    render(<PropertiesPanel />);
    select(card.id);
    fireEvent.change(screen.getByRole('combobox', { name: 'Wyświetlanie' }), { target: { value: 'full' } });
    expect(elementOf(card.id)).toMatchObject({ display: 'full', width: 320, height: 420 });
    fireEvent.click(screen.getByRole('button', { name: 'Otwórz kartotekę' }));
    expect(personDialogStore.getState().openId).toBe(person.id);
    expect(undoAll()).toBe(1);
    expect(elementOf(card.id)).toMatchObject({ display: 'basic', width: 555, height: 666 });
  });

  it('a note colour from the swatches, with the note\'s own colour offered too', () => {
    const note = { ...newNote({ x: 0, y: 0 }, 'caveat'), color: '#123456' };
    putOnBoard(note);
    render(<PropertiesPanel />);
    select(note.id);
    const swatches = within(screen.getByRole('group', { name: 'Kolor' })).getAllByRole('button');
    expect(swatches.map((swatch) => swatch.getAttribute('aria-label'))).toEqual([
      'Kolor #fff9c4',
      'Kolor #ffffff',
      'Kolor #dbeafe',
      'Kolor #e2e8f0',
      'Kolor #123456',
    ]);
    expect(screen.getByRole('button', { name: 'Kolor #123456' }).getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(screen.getByRole('button', { name: 'Kolor #dbeafe' }));
    expect(elementOf(note.id)).toMatchObject({ color: '#dbeafe' });
    expect(screen.getByRole('button', { name: 'Kolor #dbeafe' }).getAttribute('aria-pressed')).toBe('true');
  });

  it('the text-scale slider moved with arrow keys and then left is one step; "100%" another', () => {
    const note = newNote({ x: 0, y: 0 }, 'caveat');
    putOnBoard(note);
    render(<PropertiesPanel />);
    select(note.id);
    const slider = screen.getByRole('slider', { name: 'Rozmiar tekstu' });
    for (const value of ['110', '120', '130']) {
      fireEvent.change(slider, { target: { value } });
      // A key release does not end the run.
      fireEvent.keyUp(slider, { key: 'ArrowRight' });
    }
    fireEvent.blur(slider);
    expect(elementOf(note.id)).toMatchObject({ fontScale: 1.3 });
    screen.getByText('130%');
    fireEvent.click(screen.getByRole('button', { name: '100%' }));
    expect('fontScale' in elementOf(note.id)).toBe(false);
    expect((screen.getByRole('button', { name: '100%' }) as HTMLButtonElement).disabled).toBe(true);
    expect(undoAll()).toBe(2);
  });

  it('a stamp typed on a person card whose stamp field is hidden shows the field, one step for the typing', () => {
    const card = { ...newPersonCard({ x: 0, y: 0 }, 'p', 'full'), shown: ['family'] };
    putOnBoard(card);
    render(<PropertiesPanel />);
    select(card.id);
    const input = screen.getByRole('textbox', { name: 'Pieczątka' });
    fireEvent.change(input, { target: { value: 'P' } });
    fireEvent.change(input, { target: { value: 'PI' } });
    fireEvent.blur(input);
    expect(elementOf(card.id)).toMatchObject({ stamp: { text: 'PI', color: 'red' }, shown: ['family', 'stamp'] });
    fireEvent.change(screen.getByRole('combobox', { name: 'Kolor pieczątki' }), { target: { value: 'blue' } });
    expect(elementOf(card.id)).toMatchObject({ stamp: { text: 'PI', color: 'blue' } });
    fireEvent.click(screen.getByRole('button', { name: 'Przywróć domyślną' }));
    expect('stamp' in elementOf(card.id)).toBe(false);
    expect(undoAll()).toBe(3);
  });

  it('a card field box shows and hides a field', () => {
    const card = newPersonCard({ x: 0, y: 0 }, 'p', 'full');
    putOnBoard(card);
    render(<PropertiesPanel />);
    select(card.id);
    const group = screen.getByRole('group', { name: 'Pokaż na karcie' });
    expect(within(group).getAllByRole('checkbox').map((box) => box.parentElement?.textContent)).toEqual(FULL_PERSON_FIELDS);
    fireEvent.click(within(group).getByRole('checkbox', { name: 'Telefon' }));
    expect(elementOf(card.id)).toMatchObject({ shown: ['notes', 'phone'] });
    expect((within(group).getByRole('checkbox', { name: 'Telefon' }) as HTMLInputElement).checked).toBe(true);
  });

  it('anchors: a click flips one point; "Zastosuj do wszystkich kart na tablicy" with none clears every card in one step', () => {
    const a = { ...newNote({ x: 0, y: 0 }, 'caveat'), anchors: ['n' as const] };
    const b = { ...newPlaceCard({ x: 400, y: 0 }, 'pl'), anchors: ['e' as const, 'w' as const] };
    const plain = newNote({ x: 800, y: 0 }, 'caveat');
    putOnBoard(a, b, plain);
    render(<PropertiesPanel />);
    select(plain.id);
    screen.getByText('Jak dotąd: nitki przy pinezce u góry.');
    fireEvent.click(screen.getByRole('button', { name: 'Zastosuj do wszystkich kart na tablicy' }));
    expect(elements().every((element) => !('anchors' in element))).toBe(true);
    expect(undoAll()).toBe(1);

    select(a.id);
    fireEvent.click(screen.getByRole('checkbox', { name: 'Lewy górny narożnik' }));
    expect(elementOf(a.id)).toMatchObject({ anchors: ['nw', 'n'] });
    screen.getByText('Nitka kończy się w zaznaczonym punkcie najbliższym drugiego końca.');
    fireEvent.click(screen.getByRole('button', { name: 'Jak dotąd' }));
    expect('anchors' in elementOf(a.id)).toBe(false);
  });

  it('layer buttons move the element; "Wyżej" with nothing above says so', () => {
    const low = newNote({ x: 0, y: 0 }, 'caveat');
    const high = { ...newNote({ x: 10, y: 10 }, 'caveat'), z: 1 };
    putOnBoard(low, high);
    render(<PropertiesPanel />);
    select(low.id);
    fireEvent.click(screen.getByRole('button', { name: 'Na wierzch' }));
    expect(elementOf(low.id).z).toBeGreaterThan(elementOf(high.id).z);
    fireEvent.click(screen.getByRole('button', { name: 'Wyżej' }));
    expect(workspaceStore.getState().toasts.map((toast) => toast.text)).toEqual([
      'Nic na tym nie leży — jest już na wierzchu.',
    ]);
  });

  it('a photo caption typed is one step', () => {
    const photo = { ...newNote({ x: 0, y: 0 }, 'caveat'), kind: 'photo', imageId: 'i', caption: '' } as unknown as BoardElement;
    putOnBoard(photo);
    render(<PropertiesPanel />);
    select(photo.id);
    const caption = screen.getByRole('textbox', { name: 'Podpis' });
    fireEvent.change(caption, { target: { value: 'D' } });
    fireEvent.change(caption, { target: { value: 'Dom' } });
    fireEvent.blur(caption);
    expect(elementOf(photo.id)).toMatchObject({ caption: 'Dom' });
    expect(undoAll()).toBe(1);
  });
});

describe('PropertiesPanel: several cards', () => {
  it('the font select keeps "— zmień dla wszystkich —" and the slider run is one step', () => {
    const notes = [newNote({ x: 0, y: 0 }, 'caveat'), newNote({ x: 400, y: 0 }, 'caveat')];
    const person = { ...newPersonCard({ x: 800, y: 0 }, 'p'), fontScale: 1.5 };
    putOnBoard(...notes, person);
    render(<PropertiesPanel />);
    select(notes[0].id, notes[1].id, person.id);
    const font = screen.getByRole('combobox', { name: 'Czcionka' });
    fireEvent.change(font, { target: { value: 'courier-prime' } });
    expect((font as HTMLInputElement).value).toBe('');
    expect(within(font).getAllByRole('option')[0].textContent).toBe('— zmień dla wszystkich —');
    expect(elementOf(notes[1].id)).toMatchObject({ font: 'courier-prime', textFont: 'courier-prime' });
    expect(elementOf(person.id)).toMatchObject({ textFont: 'courier-prime' });

    const slider = screen.getByRole('slider', { name: 'Rozmiar tekstu' });
    expect((slider as HTMLInputElement).value).toBe('100');
    fireEvent.change(slider, { target: { value: '150' } });
    fireEvent.change(slider, { target: { value: '200' } });
    fireEvent.pointerUp(slider);
    fireEvent.change(slider, { target: { value: '100' } });
    fireEvent.blur(slider);
    expect(elements().map((element) => ('fontScale' in element ? element.fontScale : 1))).toEqual([1, 1, 1]);
    expect(elements().some((element) => 'fontScale' in element)).toBe(false);
    expect(undoAll()).toBe(3);
    expect(elementOf(person.id)).toMatchObject({ fontScale: 1.5 });
  });

  it('shared card fields: one group per card kind, half-checked when only some cards show a field', () => {
    const full = newPersonCard({ x: 0, y: 0 }, 'p1', 'full');
    const basic = { ...newPersonCard({ x: 400, y: 0 }, 'p2', 'basic'), shown: ['phone'] };
    const event = newEventCard({ x: 800, y: 0 }, 'e');
    putOnBoard(basic, full, event, newNote({ x: 0, y: 600 }, 'caveat'));
    render(<PropertiesPanel />);
    select(...elements().map((element) => element.id));
    expect(heads()).toEqual(['Tekst', 'Pokaż na karcie — karty osób', 'Pokaż na karcie — karty wydarzeń']);
    const persons = screen.getByRole('group', { name: 'Pokaż na karcie: karty osób' });
    // The stamp stays last, as on every card.
    expect(within(persons).getAllByRole('checkbox').map((box) => box.parentElement?.textContent)).toEqual(FULL_PERSON_FIELDS);
    const phone = within(persons).getByRole('checkbox', { name: 'Telefon' }) as HTMLInputElement;
    const notes = within(persons).getByRole('checkbox', { name: 'Notatki' }) as HTMLInputElement;
    expect([phone.checked, phone.indeterminate]).toEqual([false, true]);
    // Only the full card offers notes, and it shows them.
    expect([notes.checked, notes.indeterminate]).toEqual([true, false]);
    fireEvent.click(phone);
    expect(elementOf(full.id)).toMatchObject({ shown: ['notes', 'phone'] });
    expect(elementOf(basic.id)).toMatchObject({ shown: ['phone'] });
    expect([phone.checked, phone.indeterminate]).toEqual([true, false]);
    expect(elementOf(event.id)).toEqual(event);
    expect(undoAll()).toBe(1);
  });
});
