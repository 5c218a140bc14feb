// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createStore, type StoreApi } from 'zustand/vanilla';
import { libraryStore } from '../media/libraryStore';
import { activeDocumentStore } from '../model/activeDocumentStore';
import { registerDocStore } from '../model/docStores';
import { registerDocumentRoute, type DocumentCommands } from '../model/documentRoutes';
import { MAX_PLACES } from '../model/limits';
import { newPersonCard } from '../model/elementFactories';
import { newPerson, newPlace } from '../model/recordFactories';
import type { ImageRecord, MapDocument, MediaRecord, Person, Place } from '../model/registryRecords';
import { setStageSize } from '../model/stageSize';
import { workspaceStore } from '../model/workspaceStore';
import { resetDialogStores } from '../registry/dialogs/dialogFixtures';
import { mapDoc } from '../registry/links/linkFixtures';
import { personsStore } from '../registry/personsStore';
import { placesStore } from '../registry/placesStore';
import { personDialogStore } from '../registry/recordDialogStores';
import { byId } from '../registry/registryStoreKit';
import { DND_PERSON, DND_PLACE } from '../ui/dragTypes';
import { LibraryPanel, type LibraryTabId } from './LibraryPanel';
import { NO_CASE_TIP } from './OnlyCaseRow';

let caseA: string;
let caseB: string;
let maps: StoreApi<{ maps: Record<string, MapDocument> }>;
let cleanups: (() => void)[] = [];

const recording = (id: string, caseId: string, createdAt: number): MediaRecord =>
  ({ id, caseId, kind: 'audio', mime: 'audio/mpeg', name: `${id}.mp3`, size: 2048, duration: 65, posterImageId: null, createdAt }) as MediaRecord;

beforeEach(() => {
  resetDialogStores();
  setStageSize(800, 600);
  caseA = workspaceStore.getState().createCase('A');
  caseB = workspaceStore.getState().createCase('B');
  maps = createStore(() => ({
    maps: byId<MapDocument>([mapDoc('listAll', caseA, [], { placeIds: undefined }), mapDoc('listNone', caseA, [], { placeIds: [] })]),
  }));
  const commands = { itemRefs: () => [] } as unknown as DocumentCommands;
  cleanups = [
    registerDocStore('maps', maps),
    registerDocumentRoute('map', {
      exists: (id) => id in maps.getState().maps,
      resetEditor: () => {},
      commands: () => commands,
      subscribe: () => () => {},
    }),
  ];
  personsStore.setState({
    persons: byId<Person>([
      newPerson({ id: 'jan', firstName: 'Jan', family: ' Nowak' }),
      newPerson({ id: 'ewa', firstName: 'Ewa', family: 'nowak' }),
      newPerson({ id: 'ola', firstName: 'Ola', family: 'Kowal' }),
    ]),
  });
  placesStore.setState({
    places: byId<Place>([newPlace({ id: 'bar', name: 'Bar', category: 'biznes' }), newPlace({ id: 'dom', name: 'Dom Jana', category: 'dom' })]),
  });
  libraryStore.setState({
    images: [],
    media: [recording('a-new', caseA, 9), recording('b-one', caseB, 5), recording('a-old', caseA, 1)],
    personFilter: { onlyCase: true, family: '' },
    placeFilter: { onlyCase: true, category: '' },
  });
});

afterEach(() => {
  cleanup();
  activeDocumentStore.getState().closeDoc();
  for (const undo of cleanups.reverse()) undo();
  vi.useRealTimers();
});

const show = (tab: LibraryTabId) => render(<LibraryPanel tab={tab} />);
const rows = (name: string) => within(screen.getByRole('list', { name })).queryAllByRole('listitem');
const rowNames = (name: string) => rows(name).map((row) => (row.querySelector('.lib-link, .lib-name') as HTMLElement).textContent);
const onlyCase = () => screen.getByRole('checkbox', { name: 'Tylko z tych quovr' }) as HTMLInputElement;
const count = () => screen.getByRole('status').textContent;

function tooltipOf(element: HTMLElement): string | null | undefined {
  vi.useFakeTimers();
  fireEvent.pointerEnter(element.closest('label') as HTMLElement, { pointerType: 'mouse' });
  act(() => vi.advanceTimersByTime(400));
  const text = document.querySelector('[role="tooltip"]')?.textContent;
  fireEvent.pointerLeave(element.closest('label') as HTMLElement);
  vi.useRealTimers();
  return text;
}

describe('with no document open', () => {
  it('the recordings drawer lists nothing', () => {
    show('recordings');
    expect(rows('Nagrania')).toEqual([]);
    expect((screen.getByRole('searchbox', { name: 'Szukaj' }) as HTMLInputElement).placeholder).toBe('Szukaj nagrań…');
  });

  it.each([
    ['persons', 'Osoby', ['Ewa', 'Jan', 'Ola']],
    ['places', 'Miejsca', ['Bar', 'Dom Jana']],
  ] as const)('the %s drawer lists every record with its case filter off and disabled', (tab, list, names) => {
    show(tab);
    expect(onlyCase().disabled).toBe(true);
    expect(onlyCase().checked).toBe(false);
    expect(tooltipOf(onlyCase())).toBe(NO_CASE_TIP);
    expect(rowNames(list)).toEqual(names);
    expect(count()).toBe(`Wyników: ${names.length}`);
    // The stored choice outlives the closed document.
    expect(libraryStore.getState().personFilter.onlyCase && libraryStore.getState().placeFilter.onlyCase).toBe(true);
  });
});

describe('with a document of a case open', () => {
  it('the recordings drawer lists that case\'s recordings, newest first, with length and size', () => {
    act(() => activeDocumentStore.getState().openMap('listAll'));
    show('recordings');
    expect(rowNames('Nagrania')).toEqual(['a-new.mp3', 'a-old.mp3']);
    const first = rows('Nagrania')[0];
    expect(first.querySelector('small')?.textContent).toBe('1:05 · 2 KB');
    expect(within(first).getByRole('img', { name: 'Dźwięk' })).toBeTruthy();
  });

  it('the only-this-case filter lists the persons the case uses and can be switched off', () => {
    const boardId = workspaceStore.getState().createBoard(caseA, 'Tablica');
    act(() => workspaceStore.getState().openBoard(boardId));
    act(() => workspaceStore.getState().changeBoard((board) => ({ ...board, elements: [newPersonCard({ x: 0, y: 0 }, 'ola')] })));
    show('persons');
    expect(onlyCase().checked).toBe(true);
    expect(tooltipOf(onlyCase())).toBe('Tylko osoby z tych quovr (karty, @, nitki)');
    expect(rowNames('Osoby')).toEqual(['Ola']);
    fireEvent.click(onlyCase());
    expect(libraryStore.getState().personFilter.onlyCase).toBe(false);
    expect(rowNames('Osoby')).toEqual(['Ewa', 'Jan', 'Ola']);
  });
});

describe('the photos drawer', () => {
  it('lists the photos of every case and of the registry whatever is open, searched by folded name', () => {
    const image = (id: string, caseId: string | null, name: string) => ({ id, caseId, name, width: 1, height: 1, createdAt: 1 }) as ImageRecord;
    libraryStore.setState({ images: [image('a', caseA, 'Świadek.png'), image('b', caseB, 'auto.png'), image('p', null, 'twarz.jpg')] });
    act(() => activeDocumentStore.getState().openMap('listAll'));
    show('images');
    expect(rowNames('Zdjęcia')).toEqual(['Świadek.png', 'auto.png', 'twarz.jpg']);
    fireEvent.change(screen.getByRole('searchbox', { name: 'Szukaj' }), { target: { value: ' swiad ' } });
    expect(rowNames('Zdjęcia')).toEqual(['Świadek.png']);
    expect(screen.getByRole('button', { name: 'Wstaw zdjęcie Świadek.png' })).toBeTruthy();
  });
});

describe('the persons drawer', () => {
  it('offers one family for " Nowak" and "nowak", listing both; deleting its last person resets the choice to "Wszystkie"', () => {
    show('persons');
    const family = screen.getByRole('combobox', { name: 'Rodzina / organizacja' }) as HTMLSelectElement;
    expect([...family.options].map((option) => option.text)).toEqual(['Wszystkie', 'Kowal', 'Nowak']);
    fireEvent.change(family, { target: { value: 'Nowak' } });
    expect(rowNames('Osoby')).toEqual(['Ewa', 'Jan']);
    fireEvent.change(family, { target: { value: 'Kowal' } });
    expect(rowNames('Osoby')).toEqual(['Ola']);
    act(() => personsStore.getState().deletePerson('ola'));
    expect(family.value).toBe('');
    expect(family.selectedOptions[0].text).toBe('Wszystkie');
    expect(libraryStore.getState().personFilter.family).toBe('');
    expect(rowNames('Osoby')).toEqual(['Ewa', 'Jan']);
  });

  it('finds a number by its digits, and "+ Nowa osoba" opens a fresh person', () => {
    personsStore.getState().updatePerson('jan', { phones: [{ number: '+48 600-100-200' }] });
    show('persons');
    fireEvent.change(screen.getByRole('searchbox', { name: 'Szukaj' }), { target: { value: '600 100' } });
    expect(rowNames('Osoby')).toEqual(['Jan']);
    fireEvent.click(screen.getByRole('button', { name: '+ Nowa osoba' }));
    const { openId, fresh } = personDialogStore.getState();
    expect(personsStore.getState().persons[openId as string]).toBeTruthy();
    expect(fresh).toEqual({});
  });

  it('a row drags as its person with the copy effect; "Wstaw" twice stacks two cards, the second selected', () => {
    libraryStore.setState({ personFilter: { onlyCase: false, family: '' } });
    show('persons');
    const data = new Map<string, string>();
    const dataTransfer = { setData: (type: string, value: string) => data.set(type, value), effectAllowed: 'all' };
    const row = rows('Osoby')[0];
    fireEvent.dragStart(row, { dataTransfer });
    expect([...data]).toEqual([[DND_PERSON, 'ewa']]);
    expect(dataTransfer.effectAllowed).toBe('copy');

    const insert = screen.getByRole('button', { name: 'Wstaw osobę Ewa' }) as HTMLButtonElement;
    expect(insert.disabled).toBe(true);
    const boardId = workspaceStore.getState().createBoard(caseA, 'Tablica');
    act(() => workspaceStore.getState().openBoard(boardId));
    fireEvent.click(insert);
    fireEvent.click(insert);
    const [first, second] = workspaceStore.getState().boards[boardId].elements;
    expect([second.kind, (second as { x: number }).x, (second as { y: number }).y]).toEqual([
      'person',
      (first as { x: number }).x,
      (first as { y: number }).y,
    ]);
    expect(second.z).toBeGreaterThan(first.z);
    expect(workspaceStore.getState().selection).toEqual([second.id]);
  });
});

describe('the places drawer', () => {
  beforeEach(() => {
    libraryStore.setState({ placeFilter: { onlyCase: false, category: '' } });
  });

  const addButton = (name: string) => screen.getByRole('button', { name: `Dodaj do tej mapy: ${name}` }) as HTMLButtonElement;

  it('on a map without a place list "Dodaj do tej mapy" is disabled: the place is already there', () => {
    act(() => activeDocumentStore.getState().openMap('listAll'));
    show('places');
    expect(addButton('Bar').disabled).toBe(true);
    expect(addButton('Bar').title).toBe('Już jest na tej mapie');
  });

  it('on a map with a place list it adds what the list lacks; without a map it is not offered', () => {
    act(() => activeDocumentStore.getState().openMap('listNone'));
    show('places');
    expect(addButton('Bar').disabled).toBe(false);
    expect(addButton('Bar').title).toBe('Dodaj do tej mapy');
    act(() => activeDocumentStore.getState().closeDoc());
    expect(screen.queryByRole('button', { name: 'Dodaj do tej mapy: Bar' })).toBeNull();
  });

  it('"Pokaż na mapie" says why it cannot show a place', () => {
    placesStore.getState().updatePlace('dom', { location: { basemap: 'cayo', point: { x: 1, y: 1 } } });
    act(() => activeDocumentStore.getState().openMap('listAll'));
    show('places');
    const showButton = (name: string) => screen.getByRole('button', { name: `Pokaż na mapie: ${name}` }) as HTMLButtonElement;
    expect([showButton('Bar').disabled, showButton('Bar').title]).toEqual([true, 'Miejsce nie ma lokalizacji']);
    expect([showButton('Dom Jana').disabled, showButton('Dom Jana').title]).toEqual([true, 'Brak mapy quovr z tym podkładem']);
  });

  it('filters by category and drags as its place', () => {
    show('places');
    fireEvent.change(screen.getByRole('combobox', { name: 'Kategoria' }), { target: { value: 'dom' } });
    expect(rowNames('Miejsca')).toEqual(['Dom Jana']);
    expect(count()).toBe('Wyników: 1');
    const data = new Map<string, string>();
    const dataTransfer = { setData: (type: string, value: string) => data.set(type, value), effectAllowed: 'all' };
    fireEvent.dragStart(rows('Miejsca')[0], { dataTransfer });
    expect([...data]).toEqual([[DND_PLACE, 'dom']]);
  });

  it(`"+ Nowe miejsce" is disabled at ${MAX_PLACES} places`, () => {
    show('places');
    const add = screen.getByRole('button', { name: '+ Nowe miejsce' }) as HTMLButtonElement;
    expect(add.disabled).toBe(false);
    // A search nobody matches keeps the full registry from being drawn.
    fireEvent.change(screen.getByRole('searchbox', { name: 'Szukaj' }), { target: { value: 'zzz' } });
    const many = Array.from({ length: MAX_PLACES }, (_, i) => newPlace({ id: `p${i}`, name: `Miejsce ${i}` }));
    act(() => placesStore.setState({ places: byId(many) }));
    expect(add.disabled).toBe(true);
    expect(add.title).toBe('Limit 5000 miejsc');
  });
});
