// The application's named commands, in the order every list shows them. The
// palette searches and runs them; menus show some of them. The list is built
// afresh on every call, so `enabled` and `run` act on the page as it is then.
//
// Only the rows whose target exists so far are listed; the rest of the
// table joins here with the keyboard map.
import type { IconName } from './icons';
import { setSettingsOpen } from './settings/settingsDialogStore';
import { setTheme } from './theme';

export interface CommandRunOptions {
  /** The case export includes the cell-tower stations. */
  bts?: boolean;
}

export interface Command {
  id: string;
  label: string;
  /** The shortcut text shown beside the label; the keys themselves belong to the keyboard map. */
  keys?: string;
  /** Shown in the palette and menus; the palette shows `search` when absent. */
  icon?: IconName;
  enabled(): boolean;
  run(options?: CommandRunOptions): void;
}

const always = () => true;

export function getCommands(): Command[] {
  return [
    { id: 'theme.pd', label: 'Motyw: Papier', enabled: always, run: () => setTheme('pd') },
    { id: 'theme.crime', label: 'Motyw: Tablica', enabled: always, run: () => setTheme('crime') },
    { id: 'settings', label: 'Ustawienia', icon: 'settings', enabled: always, run: () => setSettingsOpen(true) },
  ];
}
