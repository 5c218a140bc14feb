import { beforeEach, describe, expect, it, vi, afterEach } from 'vitest';
import { activityLogStore } from './activityLog';
import { createWorkspaceStore, type WorkspacePersistence } from './workspaceStore';
import { newNote, newPhoneCard } from './elementFactories';
import { patchElement } from './boardOps';
import { createPlacesStore } from '../registry/placesStore';
import type { Board } from './boardRecords';
import { installActivityLogStore } from './activityLog';

installActivityLogStore();

const noDatabase: WorkspacePersistence = {
  loadCasesAndBoards: async () => ({ cases: [], boards: [] }),
  putCase: async () => {},
  putBoard: async () => {},
  deleteBoards: async () => {},
  deleteCase: async () => ({ images: [], media: [] }) as never,
};

const labels = () => activityLogStore.getState().entries.map((e) => e.label);

beforeEach(() => {
  vi.useFakeTimers({ now: 1_000_000 });
  activityLogStore.setState({ entries: [] });
  activityLogStore.getState().seal();
});
afterEach(() => vi.useRealTimers());

describe('the stores record into the activity log', () => {
  function workspaceWithNote() {
    const ws = createWorkspaceStore(noDatabase);
    const caseId = ws.getState().createCase('Napad');
    const boardId = ws.getState().createBoard(caseId, 'Główna');
    ws.getState().openBoard(boardId);
    const note = { ...newNote({ x: 0, y: 0 }, 'courier-prime'), id: 'n1', text: 'Świadek' };
    const other = { ...newNote({ x: 0, y: 0 }, 'courier-prime'), id: 'n2', text: 'Auto' };
    ws.getState().changeBoard((b: Board) => ({ ...b, elements: [note, other] }), { record: false });
    const move = (id: string, x: number) =>
      ws.getState().changeBoard((b: Board) => ({ ...b, elements: b.elements.map((e) => (e.id === id ? { ...e, x } : e)) }), {
        record: false,
      });
    return { ws, move };
  }

  it('a changeBoard that moves a note logs its move; beginGesture seals the log', () => {
    const { ws, move } = workspaceWithNote();
    vi.advanceTimersByTime(6000);
    move('n1', 10);
    vi.advanceTimersByTime(100);
    move('n1', 20);
    expect(labels()).toEqual(['Przesunięto notatkę „Świadek”', 'Dodano 2 elementy']);
    ws.getState().beginGesture();
    move('n2', 30);
    expect(labels()).toEqual(['Przesunięto notatkę „Auto”', 'Przesunięto notatkę „Świadek”', 'Dodano 2 elementy']);
  });

  it('a phone number typed into a card leaves one entry', () => {
    const { ws } = workspaceWithNote();
    const phone = { ...newPhoneCard({ x: 0, y: 300 }), id: 'ph' };
    ws.getState().changeBoard((b: Board) => ({ ...b, elements: [...b.elements, phone] }));
    vi.advanceTimersByTime(6000);
    // As the properties panel types: the first key press makes the undo step, the rest follow it.
    [...'555-987-654'].forEach((_, i, keys) => {
      vi.advanceTimersByTime(150);
      ws.getState().changeBoard((b: Board) => patchElement(b, 'ph', { number: keys.slice(0, i + 1).join('') }), { record: i === 0 });
    });
    expect(labels()).toEqual(['Zmieniono kartę numeru', 'Dodano kartę numeru', 'Dodano 2 elementy']);
  });

  it('the card createBoard puts on the parent adds no entry', () => {
    const { ws } = workspaceWithNote();
    const caseId = ws.getState().cases[0].id;
    const parent = ws.getState().activeBoardId!;
    const child = ws.getState().createBoard(caseId, 'Podejrzani', parent);
    expect(child).toBeTruthy();
    // createBoard adds the card without an entry of its own.
    expect(labels()).toEqual(['Dodano 2 elementy']);
  });

  it('place edits record weak location entries and name changes', () => {
    const places = createPlacesStore({ load: async () => [], put: async () => {}, remove: async () => {} }, () => {});
    const id = places.getState().createPlace({ name: 'Bar' })!;
    places.getState().updatePlace(id, { name: 'Bar Vanilla' });
    expect(labels()).toEqual(['Dodano miejsce „Bar Vanilla”']);
    vi.advanceTimersByTime(6000);
    places.getState().updatePlace(id, { location: { basemap: 'main', point: { x: 1, y: 1 } } });
    vi.advanceTimersByTime(10);
    places.getState().updatePlace(id, { location: { basemap: 'main', point: { x: 2, y: 2 } } });
    expect(labels()[0]).toBe('Ustawiono lokalizację miejsca „Bar Vanilla”');
    expect(labels()).toHaveLength(2);
  });
});
