// Test fixtures of the palette: the page's stores emptied, and commands the test controls.
import { activeDocumentStore } from '../../model/activeDocumentStore';
import { workspaceStore } from '../../model/workspaceStore';
import { caseEventsStore } from '../../registry/caseEventsStore';
import { personsStore } from '../../registry/personsStore';
import { placesStore } from '../../registry/placesStore';
import { eventEditorStore, personDialogStore, placeDialogStore } from '../../registry/recordDialogStores';
import type { Command } from '../commandList';
import { shellStore } from '../../ui/shellStore';
import { tabsStore } from '../tabs/tabsStore';
import { paletteStore } from '../../ui/paletteStore';

/** Empties every store the palette reads or drives, and local storage. */
export function resetPaletteStores(): void {
  localStorage.clear();
  workspaceStore.setState({ cases: [], boards: {}, activeBoardId: null, selection: [], toasts: [], tool: 'select' });
  personsStore.setState({ persons: {} });
  placesStore.setState({ places: {} });
  caseEventsStore.setState({ events: {} });
  activeDocumentStore.setState({ doc: null });
  tabsStore.setState({ tabs: [], activeIndex: -1, armed: false });
  shellStore.setState({ open: null });
  paletteStore.setState({ open: false });
  for (const store of [personDialogStore, placeDialogStore, eventEditorStore]) store.setState({ openId: null, fresh: null });
}

export const toastTexts = () => workspaceStore.getState().toasts.map((t) => [t.kind, t.text]);

/** A command whose enabled state and runs the test reads and sets. */
export function testCommand(id: string, label: string, keys?: string): Command & { isOn: boolean; runs: number } {
  const command = {
    id,
    label,
    keys,
    isOn: true,
    runs: 0,
    enabled: () => command.isOn,
    run: () => {
      command.runs += 1;
    },
  };
  return command;
}
