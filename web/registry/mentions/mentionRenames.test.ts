import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createStore } from 'zustand/vanilla';
import { installActivityLog, recordActivity } from '../../model/activityRecording';
import type { Board, BoardElement, NoteElement } from '../../model/boardRecords';
import { newConnection, newNote } from '../../model/elementFactories';
import { newBoard, newCase, newPerson, newPlace } from '../../model/recordFactories';
import type { Person, Place } from '../../model/registryRecords';
import { createWorkspaceStore, type WorkspaceStore } from '../../model/workspaceStore';
import { createPersonsStore, type PersonsStore } from '../personsStore';
import { createPlacesStore, type PlacesStore } from '../placesStore';
import { registerMentionDialog, type MentionDialogState } from './mentionDialogs';
import { createMentionRenames, type MentionRenames } from './mentionRenames';
import { registerMentionRewriter, type MentionRename } from './mentionRewrite';

const memory = <T,>() => ({
  load: async (): Promise<T[]> => [],
  put: async () => {},
  remove: async () => {},
});

function memoryWorkspace(board: Board) {
  return {
    loadCasesAndBoards: async () => ({ cases: [{ ...newCase('Sprawa'), id: 'case1' }], boards: [board] }),
    putCase: async () => {},
    putBoard: async () => {},
    deleteBoards: async () => {},
    deleteCase: async () => ({ images: [], media: [] }),
  };
}

const note = (id: string, text: string, extra: Partial<NoteElement> = {}): NoteElement => ({
  ...newNote({ x: 0, y: 0 }, 'courier-prime'),
  id,
  text,
  ...extra,
});

interface World {
  workspace: WorkspaceStore;
  persons: PersonsStore;
  places: PlacesStore;
  renames: MentionRenames;
  stop: () => void;
}

let world: World;
const cleanups: Array<() => void> = [];

async function setUp(elements: BoardElement[], records: { persons?: Person[]; places?: Place[] } = {}, description?: string) {
  const board: Board = { ...newBoard('case1', 'Tablica'), id: 'board1', elements, ...(description === undefined ? {} : { description }) };
  const workspace = createWorkspaceStore(memoryWorkspace(board));
  await workspace.getState().init();
  workspace.getState().openBoard('board1');
  const persons = createPersonsStore(memory<Person>(), () => {});
  const places = createPlacesStore(memory<Place>(), () => {});
  persons.setState({ persons: Object.fromEntries((records.persons ?? []).map((p) => [p.id, p])) });
  places.setState({ places: Object.fromEntries((records.places ?? []).map((p) => [p.id, p])) });
  const renames = createMentionRenames({ workspace, persons, places });
  world = { workspace, persons, places, renames, stop: renames.startMentionRenames() };
  cleanups.push(world.stop);
  return world;
}

const person = (id: string, firstName: string, lastName = ''): Person => newPerson({ id, firstName, lastName });
const place = (id: string, name: string): Place => newPlace({ id, name });

const element = (id: string) =>
  world.workspace.getState().boards.board1.elements.find((candidate) => candidate.id === id) as NoteElement;
const rename = (id: string, firstName: string, lastName = '') => world.persons.getState().updatePerson(id, { firstName, lastName });

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] });
});

afterEach(() => {
  cleanups.splice(0).forEach((cleanup) => cleanup());
  installActivityLog(null);
  vi.useRealTimers();
});

describe('person renames', () => {
  it('rewrites the mentions of the renamed person 800 ms after the change, not those of longer names', async () => {
    const thread = { ...newConnection('a', 'b'), id: 't', label: 'z @Jan', note: '@Jan?', mentions: ['jan'] };
    await setUp(
      [
        note('n', '@Jan, @Jan Kowalski i @Janek', { note: 'Notatka: @Jan.', mentions: ['jan', 'jk'] }),
        note('other', '@Jan nie na liście', { mentions: ['jk'] }),
        thread,
      ],
      { persons: [person('jan', 'Jan'), person('jk', 'Jan', 'Kowalski')] },
      'Opis: @Jan',
    );
    rename('jan', 'Janusz');
    vi.advanceTimersByTime(799);
    expect(element('n').text).toBe('@Jan, @Jan Kowalski i @Janek');
    vi.advanceTimersByTime(1);
    expect(element('n')).toMatchObject({
      text: '@Janusz, @Jan Kowalski i @Janek',
      note: 'Notatka: @Janusz.',
      mentions: ['jan', 'jk'],
    });
    expect(element('t')).toMatchObject({ label: 'z @Janusz', note: '@Janusz?' });
    // Only elements whose lists hold the person; descriptions whatever the lists say.
    expect(element('other').text).toBe('@Jan nie na liście');
    expect(world.workspace.getState().boards.board1.description).toBe('Opis: @Janusz');
  });

  it('propagates two renames within 800 ms once, from the first old name to the last new one', async () => {
    await setUp([note('n', '@Jan', { mentions: ['jan'] })], { persons: [person('jan', 'Jan')] });
    const rewriter = vi.fn();
    cleanups.push(registerMentionRewriter('test', rewriter));
    rename('jan', 'Janek');
    vi.advanceTimersByTime(500);
    rename('jan', 'Janusz');
    vi.advanceTimersByTime(799);
    expect(element('n').text).toBe('@Jan');
    vi.advanceTimersByTime(1);
    expect(element('n').text).toBe('@Janusz');
    expect(rewriter).toHaveBeenCalledOnce();
    expect(rewriter.mock.calls[0][0]).toEqual<MentionRename>({
      kind: 'person',
      id: 'jan',
      trigger: '@',
      oldName: 'Jan',
      newName: 'Janusz',
      otherNames: [],
    });
  });

  it('rewrites nothing when a person without a name is named', async () => {
    await setUp([note('n', '@Bez nazwy', { mentions: ['x'] })], { persons: [person('x', '')] });
    const rewriter = vi.fn();
    cleanups.push(registerMentionRewriter('test', rewriter));
    rename('x', 'Ola');
    vi.advanceTimersByTime(800);
    expect(element('n').text).toBe('@Bez nazwy');
    expect(rewriter).not.toHaveBeenCalled();
  });

  it('waits while the name is cleared and rewrites from the name before the clearing', async () => {
    await setUp([note('n', '@Jan', { mentions: ['jan'] })], { persons: [person('jan', 'Jan')] });
    rename('jan', '');
    vi.advanceTimersByTime(800);
    expect(element('n').text).toBe('@Jan');
    rename('jan', 'Janusz');
    vi.advanceTimersByTime(800);
    expect(element('n').text).toBe('@Janusz');
  });

  it('drops the rename of a person deleted before it applies', async () => {
    await setUp([note('n', '@Jan', { mentions: ['jan'] })], { persons: [person('jan', 'Jan')] });
    rename('jan', 'Janusz');
    world.persons.getState().deletePerson('jan');
    vi.advanceTimersByTime(800);
    expect(element('n').text).toBe('@Jan');
  });

  it('forgets pending renames when stopped', async () => {
    await setUp([note('n', '@Jan', { mentions: ['jan'] })], { persons: [person('jan', 'Jan')] });
    rename('jan', 'Janusz');
    world.stop();
    vi.advanceTimersByTime(800);
    world.renames.flushMentionRenames();
    expect(element('n').text).toBe('@Jan');
  });

  it('writes no activity entry for the rewritten texts', async () => {
    await setUp([note('n', '@Jan', { mentions: ['jan'] })], { persons: [person('jan', 'Jan')] });
    const add = vi.fn();
    installActivityLog({ add, seal: () => {}, flush: async () => {} }, { boardChange: () => ({ label: 'Zmieniono tablicę' }) });
    const inRewriter = vi.fn(() => recordActivity(() => ({ label: 'Zmieniono mapę' })));
    cleanups.push(registerMentionRewriter('test', inRewriter));
    rename('jan', 'Janusz');
    add.mockClear();
    vi.advanceTimersByTime(800);
    expect(element('n').text).toBe('@Janusz');
    expect(inRewriter).toHaveBeenCalledOnce();
    expect(add).not.toHaveBeenCalled();
  });

  it('rewrites the undo snapshots too: undo brings the card back with the new name', async () => {
    await setUp([note('n', '@Jan', { mentions: ['jan'] })], { persons: [person('jan', 'Jan')] });
    const state = () => world.workspace.getState();
    state().changeBoard((board) => ({
      ...board,
      elements: board.elements.map((item) => (item.id === 'n' ? { ...item, x: 100 } : item)),
    }));
    rename('jan', 'Janusz');
    vi.advanceTimersByTime(800);
    expect(element('n')).toMatchObject({ x: 100, text: '@Janusz' });
    state().undo();
    expect(element('n')).toMatchObject({ x: 0, text: '@Janusz' });
    // The rename made no step of its own.
    expect(state().canUndo()).toBe(false);
    state().redo();
    expect(element('n')).toMatchObject({ x: 100, text: '@Janusz' });
  });
});

describe('place renames', () => {
  it('turns "!Bar." into "!Pub." and leaves "!Barka" and a longer place name', async () => {
    await setUp([note('n', '!Bar. !Barka !Bar Mleczny', { places: ['bar'] })], {
      places: [place('bar', 'Bar'), place('bm', 'Bar Mleczny')],
    });
    world.places.getState().updatePlace('bar', { name: 'Pub' });
    vi.advanceTimersByTime(800);
    expect(element('n').text).toBe('!Pub. !Barka !Bar Mleczny');
  });
});

describe('record dialogs', () => {
  it('apply pending renames at once when a dialog closes or switches, not when it opens', async () => {
    await setUp([note('n', '@Jan i @Ola', { mentions: ['jan', 'ola'] })], {
      persons: [person('jan', 'Jan'), person('ola', 'Ola')],
    });
    const dialog = createStore<MentionDialogState>()(() => ({ openId: null }));
    cleanups.push(registerMentionDialog(dialog));
    rename('jan', 'Janusz');
    dialog.setState({ openId: 'jan' });
    expect(element('n').text).toBe('@Jan i @Ola');
    dialog.setState({ openId: 'ola' });
    expect(element('n').text).toBe('@Janusz i @Ola');
    rename('ola', 'Olga');
    dialog.setState({ openId: null });
    expect(element('n').text).toBe('@Janusz i @Olga');
  });

  it('follow a dialog registered after the start, until it leaves', async () => {
    await setUp([note('n', '@Jan', { mentions: ['jan'] })], { persons: [person('jan', 'Jan')] });
    const dialog = createStore<MentionDialogState>()(() => ({ openId: 'jan' }));
    const unregister = registerMentionDialog(dialog);
    unregister();
    rename('jan', 'Janusz');
    dialog.setState({ openId: null });
    expect(element('n').text).toBe('@Jan');
  });
});
