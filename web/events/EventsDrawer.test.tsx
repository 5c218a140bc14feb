// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createStore } from 'zustand/vanilla';
import { activeDocumentStore } from '../model/activeDocumentStore';
import { registerDocumentRoute, type DocumentCommands } from '../model/documentRoutes';
import { newPerson, newPlace } from '../model/recordFactories';
import type { MapDocument } from '../model/registryRecords';
import { workspaceStore } from '../model/workspaceStore';
import { DND_EVENT } from '../ui/dragTypes';
import { setStageSize } from '../model/stageSize';
import { caseEventsStore } from '../registry/caseEventsStore';
import { resetDialogStores } from '../registry/dialogs/dialogFixtures';
import { mapDoc } from '../registry/links/linkFixtures';
import { registerDocStore } from '../model/docStores';
import { personsStore } from '../registry/personsStore';
import { placesStore } from '../registry/placesStore';
import { eventEditorStore } from '../registry/recordDialogStores';
import { byId } from '../registry/registryStoreKit';
import { openCaseChronicleExport } from '../timelines/openChronicleExport';
import { EventsDrawer, NO_DOCUMENT_TEXT, NO_EVENTS_TEXT } from './EventsDrawer';

vi.mock('../timelines/openChronicleExport', () => ({ openCaseChronicleExport: vi.fn() }));

let caseA: string;
let caseB: string;
let cleanups: (() => void)[] = [];

const at = (day: number, hour = 12) => new Date(2026, 4, day, hour).getTime();

function addEvent(caseId: string, patch: Record<string, unknown>): string {
  return caseEventsStore.getState().createEvent(caseId, patch) as string;
}

beforeEach(() => {
  vi.mocked(openCaseChronicleExport).mockClear();
  resetDialogStores();
  setStageSize(800, 600);
  caseA = workspaceStore.getState().createCase('A');
  caseB = workspaceStore.getState().createCase('B');
  const maps = createStore(() => ({ maps: byId<MapDocument>([mapDoc('mA', caseA)]) }));
  const commands = { itemRefs: () => [] } as unknown as DocumentCommands;
  cleanups = [
    registerDocStore('maps', maps),
    registerDocumentRoute('map', { exists: (id) => id === 'mA', resetEditor: () => {}, commands: () => commands, subscribe: () => () => {} }),
  ];
  personsStore.setState({
    persons: byId([newPerson({ id: 'ola', firstName: 'Ola', lastName: 'Żak' }), newPerson({ id: 'ewa', firstName: 'Ewa' })]),
  });
  placesStore.setState({
    places: byId([newPlace({ id: 'lodz', name: 'Łódź', icon: '🏙' }), newPlace({ id: 'bar', name: 'Bar Pod Lipą', icon: '🍺' })]),
  });
});

afterEach(() => {
  cleanup();
  activeDocumentStore.getState().closeDoc();
  for (const undo of cleanups.reverse()) undo();
});

const list = () => screen.queryByRole('list', { name: 'Wydarzenia' });
const titles = () => (list() ? within(list() as HTMLElement).queryAllByRole('listitem') : []).map((row) => row.querySelector('.lib-event-title')?.textContent);
const count = () => screen.getByText(/^Wyników: /u).textContent;
const select = (name: string) => screen.getByRole('combobox', { name }) as HTMLSelectElement;

describe('the events drawer', () => {
  it('asks for a document while none is open', () => {
    render(<EventsDrawer />);
    expect(screen.getByText(NO_DOCUMENT_TEXT).className).toBe('pe-empty drawer-empty');
  });

  it('with a map open lists that case\'s events by start, undated last, and inserts only on a board of the case', () => {
    addEvent(caseA, { title: 'Później', start: at(9) });
    const undated = addEvent(caseA, { title: '' });
    const first = addEvent(caseA, { title: 'Wcześniej', start: at(2, 8) });
    addEvent(caseB, { title: 'Obce', start: at(1) });
    act(() => activeDocumentStore.getState().openMap('mA'));
    render(<EventsDrawer />);
    expect(titles()).toEqual(['Wcześniej', 'Później', 'Wydarzenie']);
    const rows = within(list() as HTMLElement).getAllByRole('listitem');
    expect(rows.map((row) => row.querySelector('.lib-event-when')?.textContent)).toEqual(['02.05.2026 08:00', '09.05.2026 12:00', 'Bez daty']);
    expect(screen.getAllByRole('button', { name: /^Wstaw wydarzenie / }).map((button) => (button as HTMLButtonElement).disabled)).toEqual([true, true, true]);

    const boardId = workspaceStore.getState().createBoard(caseA, 'Tablica');
    act(() => {
      workspaceStore.getState().openBoard(boardId);
      workspaceStore.getState().setViewport({ x: 100, y: 0, scale: 2 });
    });
    const insert = screen.getByRole('button', { name: 'Wstaw wydarzenie Wcześniej' }) as HTMLButtonElement;
    expect(insert.disabled).toBe(false);
    fireEvent.click(insert);
    const [card] = workspaceStore.getState().boards[boardId].elements;
    expect(card).toMatchObject({ kind: 'eventCard', eventId: first });
    if (card.kind === 'connection') return;
    expect([card.x + card.width / 2, card.y + card.height / 2]).toEqual([150, 150]);

    fireEvent.click(screen.getByRole('button', { name: 'Wydarzenie' }));
    expect(eventEditorStore.getState()).toEqual({ openId: undated, fresh: null });
  });

  it('filters by person, place and folded search; filters excluding all show 0 and an empty list', () => {
    addEvent(caseA, { title: 'Napad', personIds: ['ola', 'gone'], placeId: 'lodz' });
    addEvent(caseA, { title: 'Spotkanie', description: 'przy kawie', personIds: ['ewa'], placeId: 'bar' });
    addEvent(caseA, { title: 'Telefon', personIds: ['ewa', 'ola'] });
    act(() => activeDocumentStore.getState().openMap('mA'));
    render(<EventsDrawer />);
    expect(count()).toBe('Wyników: 3');
    expect([...select('Osoba').options].map((option) => option.text)).toEqual(['Wszystkie osoby', 'Ewa', 'Ola Żak']);
    expect([...select('Miejsce').options].map((option) => option.text)).toEqual(['Wszystkie miejsca', '🍺 Bar Pod Lipą', '🏙 Łódź']);
    const napad = within(list() as HTMLElement).getAllByRole('listitem')[0];
    expect([...napad.querySelectorAll('small')].map((small) => [small.textContent, small.title])).toEqual([
      ['🏙 Łódź', 'Łódź'],
      ['Ola Żak', 'Ola Żak'],
    ]);

    const search = screen.getByRole('searchbox', { name: 'Szukaj' });
    const cases: [string, string[]][] = [
      ['  LODZ ', ['Napad']],
      ['zak', ['Napad', 'Telefon']],
      ['KAWIE', ['Spotkanie']],
      ['pod lipa', ['Spotkanie']],
      ['', ['Napad', 'Spotkanie', 'Telefon']],
    ];
    for (const [query, expected] of cases) {
      fireEvent.change(search, { target: { value: query } });
      expect([query, titles()]).toEqual([query, expected]);
    }
    fireEvent.change(select('Osoba'), { target: { value: 'ewa' } });
    expect(titles()).toEqual(['Spotkanie', 'Telefon']);
    fireEvent.change(select('Miejsce'), { target: { value: 'lodz' } });
    expect(count()).toBe('Wyników: 0');
    expect(titles()).toEqual([]);
    expect(list()).not.toBeNull();
    expect(screen.queryByText(NO_EVENTS_TEXT)).toBeNull();
  });

  it('shows the no-events text for a case without events; "+ Nowe wydarzenie" opens a fresh one', () => {
    const boardId = workspaceStore.getState().createBoard(caseB, 'Tablica');
    act(() => workspaceStore.getState().openBoard(boardId));
    render(<EventsDrawer />);
    expect(screen.getByText(NO_EVENTS_TEXT)).toBeTruthy();
    expect(list()).toBeNull();
    expect((screen.getByRole('button', { name: 'Eksportuj kronikę…' }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: '+ Nowe wydarzenie' }));
    const { openId, fresh } = eventEditorStore.getState();
    expect(caseEventsStore.getState().events[openId as string]?.caseId).toBe(caseB);
    expect(fresh).toEqual({});
    expect(titles()).toEqual(['Wydarzenie']);
  });

  it('"Eksportuj kronikę…" exports the chronicle of the open document\'s case', () => {
    addEvent(caseA, { title: 'Napad', start: at(3) });
    act(() => activeDocumentStore.getState().openMap('mA'));
    render(<EventsDrawer />);
    fireEvent.click(screen.getByRole('button', { name: 'Eksportuj kronikę…' }));
    expect(vi.mocked(openCaseChronicleExport).mock.calls).toEqual([[caseA]]);
  });

  it('a row drags as its event with the copy effect', () => {
    const id = addEvent(caseA, { title: 'Napad' });
    act(() => activeDocumentStore.getState().openMap('mA'));
    render(<EventsDrawer />);
    const data = new Map<string, string>();
    const dataTransfer = { setData: (type: string, value: string) => data.set(type, value), effectAllowed: 'all' };
    const row = within(list() as HTMLElement).getByRole('listitem');
    expect(row.getAttribute('draggable')).toBe('true');
    fireEvent.dragStart(row, { dataTransfer });
    expect([...data]).toEqual([[DND_EVENT, id]]);
    expect(dataTransfer.effectAllowed).toBe('copy');
  });
});
