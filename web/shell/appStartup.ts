// What the application root starts once, in order. Each step that installs
// something returns its uninstaller; steps whose feature has not landed yet
// are marked and do nothing until that feature replaces them.
import { loadActivityLog } from '../model/activityLog';
import { flushDataStores } from '../model/dataStores';
import { flushOnPageHide } from '../model/flushOnPageHide';
import { runStartup } from '../model/startup';
import { workspaceStore } from '../model/workspaceStore';
import { startFocusHighlight } from '../registry/links/focusHighlight';
import { linksStore } from '../registry/links/linksStore';
import { startDocLinkCleanup } from '../registry/links/wireDocLinkCleanup';
import { startMentionRenames } from '../registry/mentions/mentionRenames';
import { installGlobalShortcuts } from './keys/installGlobalShortcuts';
import { installBackupUnloadGuard } from '../exchange/backupUnloadGuard';
import { trackBackupChanges } from '../exchange/trackBackupChanges';
import { btsStore } from '../maps/btsStore';
import { mapsStore } from '../maps/mapsStore';
import { caseEventsStore } from '../registry/caseEventsStore';
import { personsStore } from '../registry/personsStore';
import { placesStore } from '../registry/placesStore';
import { timelinesStore } from '../timelines/timelinesStore';

type Uninstall = () => void;

/** The start-up load over every data store, run once per application root; not awaited. */
function runStartupLoad(): void {
  runStartup().catch((error: unknown) => console.error(error));
}

/**
 * Flushes of every data store when the page is hidden or left: the workspace
 * store's saves and the queues of every store registered as a data store.
 */
function installPageHideFlushes(): Uninstall {
  const registered = { getState: () => ({ flushSaves: () => flushDataStores() }) };
  const uninstallers = [flushOnPageHide(workspaceStore), flushOnPageHide(registered)];
  return () => uninstallers.forEach((uninstall) => uninstall());
}

export interface StartupHandle {
  /** Set once the start-up load has run for this application root. */
  loadStarted: boolean;
}

/** Runs the start-up steps; the returned function undoes what they installed. */
export function startApp(handle: StartupHandle): Uninstall {
  const uninstallers: Uninstall[] = [];
  // 1. The window's keyboard and paste handlers.
  uninstallers.push(installGlobalShortcuts());
  // 2. In a browser, the leave-page question while a full backup is due.
  uninstallers.push(installBackupUnloadGuard());
  // 3. The start-up load, exactly once per application root.
  if (!handle.loadStarted) {
    handle.loadStarted = true;
    runStartupLoad();
  }
  // 4. The activity log.
  void loadActivityLog();
  // 5. Flush on hide.
  uninstallers.push(installPageHideFlushes());
  // 6. Links of a board, map or timeline that disappears are removed.
  uninstallers.push(startDocLinkCleanup(workspaceStore, linksStore));
  // 7. The focus highlight.
  uninstallers.push(startFocusHighlight());
  // 8. Renames of persons and places reach the texts that mention them.
  uninstallers.push(startMentionRenames());
  // 9. Changes of the data stores make a full backup due.
  uninstallers.push(
    trackBackupChanges(workspaceStore, personsStore, mapsStore, btsStore, timelinesStore, linksStore, placesStore, caseEventsStore),
  );
  return () => uninstallers.reverse().forEach((uninstall) => uninstall());
}
