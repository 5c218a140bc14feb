import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { exportCase, exportEverything } from '../exchange/archiveExport';
import { openImport } from '../exchange/openImport';
import { activeDocumentStore } from '../model/activeDocumentStore';
import { workspaceStore } from '../model/workspaceStore';
import { caseEventsStore } from '../registry/caseEventsStore';
import { registerDocStore } from '../model/docStores';
import { pngExportStore } from '../exchange/pngExportStore';
import { currentCaseId, getCommands } from './commandList';
import { newCaseDialogStore } from '../ui/newCaseDialogStore';
import { presentationStore } from '../board/presentation/presentationStore';
import { settingsDialogStore } from './settings/settingsDialogStore';
import { helpDialogStore } from '../ui/helpDialogStore';
import { shellStore } from '../ui/shellStore';
import { tabsStore } from './tabs/tabsStore';
import { getTheme, setTheme } from '../ui/theme';

vi.mock('../exchange/openImport', () => ({ openImport: vi.fn(() => true) }));
vi.mock('../exchange/archiveExport', () => ({
  exportCase: vi.fn(async () => true),
  exportEverything: vi.fn(async () => true),
}));

type State = 'nothing open' | 'a board open' | 'a map open' | 'presenting' | 'PNG export';

const STATES: State[] = ['nothing open', 'a board open', 'a map open', 'presenting', 'PNG export'];

// Every command built so far: id, label, keys, icon, and the states in which it is enabled.
const TABLE: [id: string, label: string, keys: string | undefined, icon: string | undefined, enabledIn: State[]][] = [
  ['case.new', 'Nowe quovra', undefined, 'cases', ['nothing open', 'a board open', 'a map open', 'PNG export']],
  ['case.template', 'Nowe quovra z szablonu…', undefined, 'cases', ['nothing open', 'a board open', 'a map open', 'PNG export']],
  ['board.new', 'Nowa tablica', undefined, 'board', ['a board open', 'a map open', 'PNG export']],
  ['event.new', 'Nowe wydarzenie', 'E', 'events', ['a board open', 'a map open', 'PNG export']],
  ['chronicle.new', 'Kronika', 'K', 'events', ['a board open', 'PNG export']],
  ['export.case', 'Eksportuj bieżące quovra', undefined, undefined, ['a board open', 'a map open', 'presenting', 'PNG export']],
  ['export.all', 'Pełna kopia zapasowa', undefined, undefined, STATES],
  ['import', 'Importuj…', undefined, undefined, ['nothing open', 'a board open', 'a map open', 'PNG export']],
  ['export.png', 'Eksport PNG…', undefined, undefined, ['a board open', 'presenting', 'PNG export']],
  ['view.minimap', 'Minimapa', 'Shift+M', undefined, ['a board open', 'presenting', 'PNG export']],
  ['view.present', 'Tryb prezentacji', 'F', undefined, ['a board open', 'presenting']],
  ['theme.pd', 'Motyw: Papier', undefined, undefined, STATES],
  ['theme.crime', 'Motyw: Tablica', undefined, undefined, STATES],
  ['help', 'Jak używać?', undefined, 'help', STATES],
  ['settings', 'Ustawienia', undefined, 'settings', STATES],
];

let cleanups: (() => void)[] = [];
let caseId = '';
let boardId = '';

function enter(state: State): void {
  if (state === 'nothing open') return;
  if (state === 'a map open') {
    const map = { id: 'map-1', caseId, name: 'Mapa' };
    const maps = { getState: () => ({ maps: { [map.id]: map } }), subscribe: () => () => {} };
    cleanups.push(registerDocStore('maps', maps as never));
    activeDocumentStore.setState({ doc: { kind: 'map', id: map.id } });
    return;
  }
  workspaceStore.getState().openBoard(boardId);
  if (state === 'presenting') presentationStore.getState().enter();
  if (state === 'PNG export') {
    cleanups.push(registerDocStore('pngExport', { getState: () => ({ active: true }), subscribe: () => () => {} }));
  }
}

beforeEach(() => {
  workspaceStore.setState({ cases: [], boards: {}, activeBoardId: null, selection: [], toasts: [] });
  activeDocumentStore.setState({ doc: null });
  tabsStore.setState({ tabs: [], activeIndex: -1, armed: false });
  shellStore.setState({ open: null, minimap: 'auto' });
  newCaseDialogStore.setState({ open: false });
  settingsDialogStore.setState({ settingsOpen: false, editorOpen: false });
  helpDialogStore.setState({ open: false });
  caseId = workspaceStore.getState().createCase('Sprawa');
  boardId = workspaceStore.getState().createBoard(caseId, 'Tablica');
});

afterEach(() => {
  presentationStore.getState().exit();
  pngExportStore.getState().cancel();
  cleanups.forEach((cleanup) => cleanup());
  cleanups = [];
});

describe('getCommands', () => {
  it('lists the commands in the order of the table', () => {
    expect(getCommands().map((c) => [c.id, c.label, c.keys, c.icon])).toEqual(TABLE.map(([id, label, keys, icon]) => [id, label, keys, icon]));
  });

  describe.each(STATES)('with %s', (state) => {
    it('enables exactly the commands allowed then', () => {
      enter(state);
      const enabled = getCommands()
        .filter((command) => command.enabled())
        .map((command) => command.id);
      expect(enabled).toEqual(TABLE.filter((row) => row[4].includes(state)).map((row) => row[0]));
    });
  });

  it('takes the case of the open map or board', () => {
    expect(currentCaseId()).toBeNull();
    enter('a map open');
    expect(currentCaseId()).toBe(caseId);
  });

  it.each([
    ['case.new', () => newCaseDialogStore.getState().open],
    ['case.template', () => newCaseDialogStore.getState().open],
    ['view.minimap', () => shellStore.getState().minimap === 'on'],
    ['view.present', () => presentationStore.getState().on],
    ['export.png', () => pngExportStore.getState().active],
    ['theme.crime', () => getTheme() === 'crime'],
    ['settings', () => settingsDialogStore.getState().settingsOpen],
    ['help', () => helpDialogStore.getState().open],
  ])('%s reaches its target', (id, reached) => {
    setTheme('pd');
    enter('a board open');
    expect(reached()).toBe(false);
    getCommands()
      .find((command) => command.id === id)
      ?.run();
    expect(reached()).toBe(true);
  });

  it('event.new puts a new case event on the open board as a card, and with a map open only makes the event', () => {
    enter('a board open');
    const run = (id: string) =>
      getCommands()
        .find((command) => command.id === id)
        ?.run();
    run('event.new');
    const cards = () => workspaceStore.getState().boards[boardId].elements;
    expect(cards().map((card) => card.kind)).toEqual(['eventCard']);
    const eventIds = () => Object.values(caseEventsStore.getState().events).map((event) => event.caseId);
    expect(eventIds()).toEqual([caseId]);
    run('chronicle.new');
    expect(cards().map((card) => card.kind)).toEqual(['eventCard', 'chronicleCard']);
    workspaceStore.setState({ activeBoardId: null });
    enter('a map open');
    run('event.new');
    expect(eventIds()).toEqual([caseId, caseId]);
    expect(cards()).toHaveLength(2);
  });

  it('export.case exports the open case, with stations exactly when the run asks for them; export.all the full backup', () => {
    vi.mocked(exportCase).mockClear();
    enter('a map open');
    const row = (id: string) => getCommands().find((command) => command.id === id);
    row('export.case')?.run();
    row('export.case')?.run({ bts: true });
    row('export.all')?.run();
    expect(vi.mocked(exportCase).mock.calls).toEqual([
      [caseId, { bts: false }],
      [caseId, { bts: true }],
    ]);
    expect(exportEverything).toHaveBeenCalledTimes(1);
  });

  it('import opens the archive file picker', () => {
    vi.mocked(openImport).mockClear();
    enter('nothing open');
    getCommands()
      .find((command) => command.id === 'import')
      ?.run();
    expect(openImport).toHaveBeenCalledTimes(1);
  });

  it('board.new makes a root board "Tablica" in the case and opens it in its tab', () => {
    enter('a map open');
    getCommands()
      .find((command) => command.id === 'board.new')
      ?.run();
    const { activeBoardId, boards } = workspaceStore.getState();
    expect(activeBoardId).not.toBe(boardId);
    expect(boards[activeBoardId ?? '']).toMatchObject({ caseId, name: 'Tablica', parentBoardId: null });
    expect(tabsStore.getState().tabs).toEqual([{ kind: 'board', id: activeBoardId }]);
  });

  it('lists "Nowa mapa" and "Nowa oś czasu" after "Nowa tablica" once their stores can create, and opens what they make', () => {
    const made: string[] = [];
    const docStore = <K extends 'maps' | 'timelines'>(key: K, create: string) => {
      const state: Record<string, unknown> = {
        [key]: {},
        [create]: (forCase: string) => {
          const id = `${key}-${made.length + 1}`;
          made.push(`${id}@${forCase}`);
          state[key] = { ...(state[key] as object), [id]: { id, caseId: forCase, name: 'Nowa' } };
          return id;
        },
      };
      return { getState: () => state, subscribe: () => () => {} };
    };
    cleanups.push(registerDocStore('maps', docStore('maps', 'createMap') as never));
    cleanups.push(registerDocStore('timelines', docStore('timelines', 'createTimeline') as never));
    const ids = () => getCommands().map((command) => command.id);
    expect(ids().slice(0, 6)).toEqual(['case.new', 'case.template', 'board.new', 'map.new', 'timeline.new', 'event.new']);
    const row = (id: string) => getCommands().find((command) => command.id === id);
    // No case open: nothing to add them to.
    expect(row('map.new')?.enabled()).toBe(false);
    enter('a board open');
    expect(row('map.new')).toMatchObject({ label: 'Nowa mapa', icon: 'map' });
    expect(row('timeline.new')).toMatchObject({ label: 'Nowa oś czasu', icon: 'timeline' });
    // The new document takes the active tab (the editors that show them register later).
    row('map.new')?.run();
    expect(tabsStore.getState().tabs).toEqual([{ kind: 'map', id: 'maps-1' }]);
    row('timeline.new')?.run();
    expect(tabsStore.getState().tabs).toEqual([{ kind: 'timeline', id: 'timelines-2' }]);
    expect(made).toEqual([`maps-1@${caseId}`, `timelines-2@${caseId}`]);
    presentationStore.getState().enter();
    expect(row('timeline.new')?.enabled()).toBe(false);
  });
});
