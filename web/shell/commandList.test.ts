// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from 'vitest';
import { workspaceStore } from '../model/workspaceStore';
import { getCommands } from './commandList';
import { resetPaletteStores } from './palette/paletteFixtures';
import { settingsDialogStore } from './settings/settingsDialogStore';
import { getTheme, setTheme } from './theme';

// Every command built so far, with what running it must reach.
const TABLE: [id: string, label: string, icon: string | undefined, reached: () => boolean][] = [
  ['theme.pd', 'Motyw: Papier', undefined, () => getTheme() === 'pd'],
  ['theme.crime', 'Motyw: Tablica', undefined, () => getTheme() === 'crime'],
  ['settings', 'Ustawienia', 'settings', () => settingsDialogStore.getState().settingsOpen],
];

const STATES: [name: string, enter: () => void][] = [
  ['no document open', () => {}],
  [
    'a board open',
    () => {
      const caseId = workspaceStore.getState().createCase('Sprawa');
      workspaceStore.getState().openBoard(workspaceStore.getState().createBoard(caseId, 'Tablica'));
    },
  ],
];

beforeEach(() => {
  resetPaletteStores();
  settingsDialogStore.setState({ settingsOpen: false, editorOpen: false });
});

describe('getCommands', () => {
  it('lists the commands in the order of the table', () => {
    expect(getCommands().map((c) => [c.id, c.label, c.icon])).toEqual(TABLE.map(([id, label, icon]) => [id, label, icon]));
  });

  describe.each(STATES)('with %s', (_state, enter) => {
    it.each(TABLE)('%s is enabled and reaches its target', (id, _label, _icon, reached) => {
      enter();
      setTheme(id === 'theme.pd' ? 'crime' : 'pd');
      const command = getCommands().find((c) => c.id === id);
      expect(command?.enabled()).toBe(true);
      expect(reached()).toBe(false);
      command?.run();
      expect(reached()).toBe(true);
    });
  });
});
