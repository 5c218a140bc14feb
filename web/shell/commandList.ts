// The application's named commands, in the order every list shows them. The
// palette searches and runs them; the "Więcej" menu and the board's menu show
// some of them. The list is built afresh on every call, so `enabled` and
// `run` act on the page as it is then.
//
// Only the rows whose service exists are listed: the map and timeline rows
// while their stores offer creation; the others join as their services land.
import { createEventCard, insertChronicleCard } from '../registry/insertCards';
import { activeDocumentStore } from '../model/activeDocumentStore';
import { workspaceStore } from '../model/workspaceStore';
import { docCaseId } from '../model/docCaseId';
import { createEventAndOpen } from '../registry/createEventAndOpen';
import { currentMaps, currentTimelines, isPngExportActive } from '../model/docStores';
import { mapActions, timelineActions } from './cases/caseDocActions';
import { setCommandLookup } from '../ui/contextMenu/commandLookup';
import type { IconName } from '../ui/icons';
import { toggleMinimap } from '../board/minimap/minimapVisibility';
import { setNewCaseDialogOpen } from '../ui/newCaseDialogStore';
import { isPresenting, presentationStore } from '../board/presentation/presentationStore';
import { setSettingsOpen } from './settings/settingsDialogStore';
import { setHelpOpen } from '../ui/helpDialogStore';
import { openDocument } from './tabs/navigation';
import { setTheme } from '../ui/theme';
import { exportCase, exportEverything } from '../exchange/archiveExport';
import { openImport } from '../exchange/openImport';
import { pngExportStore } from '../exchange/pngExportStore';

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

/** The case of the open board, map or timeline, or null. */
export function currentCaseId(): string | null {
  return docCaseId(activeDocumentStore.getState().doc, workspaceStore.getState().boards, currentMaps(), currentTimelines());
}

export function hasActiveBoard(): boolean {
  return workspaceStore.getState().activeBoardId !== null;
}

const always = () => true;

/** "Nowa mapa" and "Nowa oś czasu", each while its store can create one. */
function docCreationCommands(caseId: string | null, inCase: () => boolean): Command[] {
  const commands: Command[] = [];
  const { createMap } = mapActions();
  if (createMap) {
    commands.push({
      id: 'map.new',
      label: 'Nowa mapa',
      icon: 'map',
      enabled: inCase,
      run: () => {
        if (caseId !== null) openDocument({ kind: 'map', id: createMap(caseId) });
      },
    });
  }
  const { createTimeline } = timelineActions();
  if (createTimeline) {
    commands.push({
      id: 'timeline.new',
      label: 'Nowa oś czasu',
      icon: 'timeline',
      enabled: inCase,
      run: () => {
        if (caseId !== null) openDocument({ kind: 'timeline', id: createTimeline(caseId) });
      },
    });
  }
  return commands;
}

export function getCommands(): Command[] {
  const caseId = currentCaseId();
  const notPresenting = () => !isPresenting();
  const inCase = () => caseId !== null && !isPresenting();
  return [
    { id: 'case.new', label: 'Nowe quovra', icon: 'cases', enabled: notPresenting, run: () => setNewCaseDialogOpen(true) },
    {
      id: 'case.template',
      label: 'Nowe quovra z szablonu…',
      icon: 'cases',
      enabled: notPresenting,
      // The new-case dialog offers the templates.
      run: () => setNewCaseDialogOpen(true),
    },
    {
      id: 'board.new',
      label: 'Nowa tablica',
      icon: 'board',
      enabled: inCase,
      run: () => {
        if (caseId === null) return;
        openDocument({ kind: 'board', id: workspaceStore.getState().createBoard(caseId, 'Tablica') });
      },
    },
    ...docCreationCommands(caseId, inCase),
    {
      id: 'event.new',
      label: 'Nowe wydarzenie',
      keys: 'E',
      icon: 'events',
      enabled: inCase,
      run: () => {
        if (hasActiveBoard()) createEventCard();
        else if (caseId !== null) createEventAndOpen(caseId);
      },
    },
    {
      id: 'chronicle.new',
      label: 'Kronika',
      keys: 'K',
      icon: 'events',
      enabled: () => hasActiveBoard() && !isPresenting(),
      run: () => void insertChronicleCard(),
    },
    {
      id: 'export.case',
      label: 'Eksportuj bieżące quovra',
      enabled: () => caseId !== null,
      run: (options) => {
        if (caseId !== null) void exportCase(caseId, { bts: options?.bts === true });
      },
    },
    { id: 'export.all', label: 'Pełna kopia zapasowa', enabled: always, run: () => void exportEverything() },
    { id: 'import', label: 'Importuj…', enabled: notPresenting, run: () => void openImport() },
    { id: 'export.png', label: 'Eksport PNG…', enabled: hasActiveBoard, run: () => pngExportStore.getState().start() },
    { id: 'view.minimap', label: 'Minimapa', keys: 'Shift+M', enabled: hasActiveBoard, run: () => toggleMinimap() },
    {
      id: 'view.present',
      label: 'Tryb prezentacji',
      keys: 'F',
      enabled: () => hasActiveBoard() && !isPngExportActive(),
      run: () => presentationStore.getState().enter(),
    },
    { id: 'theme.pd', label: 'Motyw: Papier', enabled: always, run: () => setTheme('pd') },
    { id: 'theme.crime', label: 'Motyw: Tablica', enabled: always, run: () => setTheme('crime') },
    { id: 'help', label: 'Jak używać?', icon: 'help', enabled: always, run: () => setHelpOpen(true) },
    { id: 'settings', label: 'Ustawienia', icon: 'settings', enabled: always, run: () => setSettingsOpen(true) },
  ];
}

/** Menus below the frame show the commands' icons, keys and states from this list. */
export function installCommandLookup(): () => void {
  return setCommandLookup((id) => getCommands().find((command) => command.id === id));
}
