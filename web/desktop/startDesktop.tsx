// The desktop start-up, step by step: the storage root, the folder lock, the
// folder read into the local database with its mirror, the DesktopApi, the
// flushes on leaving and closing, and only then the application with the
// reports of what the load found.
import type { ReactNode } from 'react';
import type { StoreApi } from 'zustand/vanilla';
import type { NativeImageFetch } from '../media/imageLink';
import type { LocalDatabase } from '../model/localDatabase';
import type { SaveHandler } from '../model/saveBlob';
import { storageBackendStore } from '../model/storageBackendStore';
import type { WorkspaceState } from '../model/workspaceTypes';
import type { AskOptions } from './askOptions';
import { askBeforeDeleteCase } from './deleteCaseChoice';
import { createDesktopApi } from './desktopApi';
import type { DesktopPlatform } from './desktopPlatform';
import { DesktopScreen } from './DesktopScreen';
import { createDesktopSaveHandler } from './desktopSaveHandler';
import { createDesktopSession, switchFailedText, type DesktopSession, type SessionTimeouts } from './desktopSession';
import { QUARANTINE_DIR } from './folderReader';
import { createFolderStatusHandler } from './folderStatusHandler';
import { takeFolder } from './folderTakeover';
import { loadReports, type LoadReport, type LoadReportActions } from './loadReports';
import type { openFolder as openFolderFn } from './openFolder';
import { pickRootFolder, savedRoot } from './rootFolder';
import { createRootGuard } from './rootGuard';

export interface DesktopStartDeps {
  createPlatform: () => Promise<DesktopPlatform>;
  db: LocalDatabase;
  workspace: StoreApi<WorkspaceState>;
  /** Flushes every registered data store. */
  flushDataStores: () => Promise<void>;
  ask: (options: AskOptions, withdrawn?: AbortSignal) => Promise<number>;
  windowInstanceId: () => string;
  openFolder: typeof openFolderFn;
  /** Calls `flush` whenever the window loses focus or the document becomes hidden. */
  onLeave: (flush: () => void) => void;
  /** Lets recordings play from their files in the storage folder. */
  installMediaAddress: () => void;
  /** Files the page makes are saved through the host's save dialog from now on. */
  setSaveHandler: (handler: SaveHandler) => void;
  /** Image links are downloaded by the host from now on. */
  setNativeImageFetch: (fetchImage: NativeImageFetch) => void;
  /** The waits for the folder; the application's own when not given. */
  timeouts?: SessionTimeouts;
}

/** Answers the session once the application is shown, or null when the start-up stopped at a lock screen. */
export async function startDesktop(
  render: (node: ReactNode) => void,
  app: ReactNode,
  deps: DesktopStartDeps,
): Promise<DesktopSession | null> {
  const { db, workspace, ask } = deps;

  // 1. The host.
  const platform = await deps.createPlatform();

  // 2-3. The storage root: the saved one, or the one the user picks now.
  const saved = await savedRoot(platform);
  let root = saved.root;
  if (root === null) {
    root = await pickRootFolder({ platform, ask, render }, saved.notice);
    await platform.saveRoot(root);
  }

  const session = createDesktopSession({
    platform,
    workspace,
    flushDataStores: deps.flushDataStores,
    ask,
    timeouts: deps.timeouts,
    onSwitchFailed: (failure) =>
      render(
        <DesktopScreen text={switchFailedText(failure)}>
          <button type="button" className="desktop-primary" onClick={() => platform.reload()}>
            Wczytaj ponownie
          </button>
        </DesktopScreen>,
      ),
  });

  // 4-5. The folder lock, asking first when another window holds it.
  const machineId = await platform.machineId();
  const instance = deps.windowInstanceId();
  const taken = await takeFolder({
    fs: platform.fs,
    root,
    instance,
    machineId,
    callbacks: {
      onLost: () => session.lose(),
      onHeartbeatError: (failure) => session.heartbeatFailed(failure),
      onHeartbeatRecovered: () => session.heartbeatRecovered(),
    },
    ask,
    closeWindow: () => platform.closeWindow(),
    showScreen: (text) => render(<DesktopScreen text={text} />),
  });
  if (taken.kind !== 'taken') return null;
  session.setLock(taken.handle, { root, instance, host: machineId });

  // 6. The folder read into the local database, and the mirror.
  const deletionChoices = new Map<string, boolean>();
  const onStatus = createFolderStatusHandler({
    retry: () => session.opened?.mirror.queue.retry(),
    isLost: () => session.isLost(),
    written: () => session.folderWritten(),
    workspace,
  });
  try {
    session.setOpened(
      await deps.openFolder({
        fs: platform.fs,
        root,
        db,
        grant: (path) => platform.grant(path),
        onStatus,
        deleteExternalFiles: (caseId) => deletionChoices.get(caseId) ?? false,
        // Nothing is written unless the root is the folder this window locked.
        guard: createRootGuard({ fs: platform.fs, root, instance, onTaken: () => session.lose() }),
      }),
    );
  } catch (failure) {
    // This window will not work on the folder: it must not keep it from the next one.
    await taken.handle.release().catch(() => undefined);
    throw failure;
  }
  const opened = session.opened!;

  // 7. Another window opened a folder, or deleted or upgraded the database: this one stops writing for good.
  const lose = () => {
    session.lose();
    db.close();
  };
  db.on('versionchange', () => {
    lose();
    return false;
  });
  opened.lease.onLost(lose);

  // 8. Deleting a case kept outside the root asks about its files first.
  askBeforeDeleteCase({ workspace, outsideFolder: (caseId) => opened.manifest.caseFolders.get(caseId), ask, choices: deletionChoices });

  // 9. The page's access to the folder and the host.
  const api = createDesktopApi({ platform, opened, session, workspace, ask });
  deps.installMediaAddress();
  storageBackendStore.setState({ api });

  // 10. Exported files go through the host's save dialog.
  deps.setSaveHandler(createDesktopSaveHandler(platform, workspace));
  // 11. Image links are downloaded by the host.
  deps.setNativeImageFetch((url) => platform.fetchImage(url));

  // 12. Changes reach the folder when the window is left.
  deps.onLeave(() => session.left());

  // 13. From now on a close click reaches the page, which saves, closes the folder and lets the window go.
  await platform.onCloseRequested(() => session.closeRequested());

  // 14. The application.
  render(app);

  // 15. What the load found, and then what the images that follow it could not bring.
  const actions: LoadReportActions = {
    revealQuarantine: () => api.showFolder(`${root}/${QUARANTINE_DIR}`),
    relink: (missing) => void api.relinkCase(missing.caseId),
  };
  const toastReports = (reports: LoadReport[]) => {
    for (const report of reports) workspace.getState().toast(report.kind, report.text, report.action);
  };
  toastReports(loadReports(opened, actions));
  void opened.images.warnings().then((warnings) => toastReports(loadReports({ loaded: { broken: [], warnings }, missing: [] }, actions)));
  return session;
}

/** Flushes on window blur and when the document becomes hidden. */
export function flushOnLeaving(flush: () => void): void {
  window.addEventListener('blur', flush);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') flush();
  });
}
