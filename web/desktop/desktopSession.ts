// The open storage folder of this window: getting every change (the imports
// still running included) into the folder before the window closes or the
// root changes, asking when that does not succeed, and stopping all writing
// once another window took the folder.
import type { StoreApi } from 'zustand/vanilla';
import { abandonImports, importsRunning, waitForImports } from '../model/runningImports';
import { storageBackendStore } from '../model/storageBackendStore';
import type { WorkspaceState } from '../model/workspaceTypes';
import { ASK_WITHDRAWN, type AskOptions } from './askOptions';
import type { DesktopPlatform } from './desktopPlatform';
import { errorText } from './errorText';
import type { FolderLockHandle } from './folderLock';
import { heartbeatErrorMessage, LOST_FOLDER_MESSAGE } from './folderTakeover';
import { noteLeftLock } from './leftLocks';
import type { OpenedFolder } from './openFolder';

export interface SessionTimeouts {
  /** The wait for the folder when the window loses focus or is hidden. */
  leaveMs: number;
  /** The wait for the running imports, and then for the folder, before closing the window or switching the root. */
  closeMs: number;
  /** Each further wait after the user chose to wait for the folder; also the wait for imports given up. */
  waitMs: number;
  /** After the user gave up waiting: how long the folder may take no write, without refusing one, before the rest is lost. */
  stallMs?: number;
}

/** The default of `stallMs`. */
export const STALL_MS = 30000;

export const SESSION_TIMEOUTS: SessionTimeouts = { leaveMs: 3000, closeMs: 5000, waitMs: 5000, stallMs: STALL_MS };
/** Lets the database transactions of the flushed saves complete and reach the mirror. */
export const SETTLE_AFTER_FLUSH_MS = 20;

export function unsavedLossPrompt(verb: string): AskOptions {
  const label = `${verb.charAt(0).toUpperCase()}${verb.slice(1)} mimo to`;
  return {
    title: 'Nie zapisano wszystkich zmian',
    text: `Część zmian nie trafiła jeszcze do folderu quovr. Poczekać na zapis, czy ${verb} mimo to (te zmiany zostaną utracone)?`,
    buttons: [label, 'Czekaj'],
    danger: 0,
    cancel: 1,
  };
}

export interface DesktopSessionDeps {
  platform: DesktopPlatform;
  workspace: StoreApi<WorkspaceState>;
  /** Flushes every registered data store. */
  flushDataStores: () => Promise<void>;
  /** Answers `ASK_WITHDRAWN` once `withdrawn` is aborted, taking the question down. */
  ask: (options: AskOptions, withdrawn?: AbortSignal) => Promise<number>;
  /** Shown when the new root cannot be stored after the folder was closed for a switch. */
  onSwitchFailed: (failure: unknown) => void;
  timeouts?: SessionTimeouts;
}

export interface LockOwner {
  root: string;
  instance: string;
  host: string;
}

export interface DesktopSession {
  /** The folder once it is open. */
  opened: OpenedFolder | null;
  /** Called when the folder has been opened; disables it at once when it was lost meanwhile. */
  setOpened(opened: OpenedFolder): void;
  /** The folder's lock, held by this window (`instance` on the computer `host`) in `root`. */
  setLock(handle: FolderLockHandle, owner: LockOwner): void;
  /** True once another window took the folder; final. */
  isLost(): boolean;
  /** Another window took the folder: nothing is written from now on. Runs once. */
  lose(): void;
  heartbeatFailed(failure: unknown): void;
  /** The heartbeat writes again: its failure is no longer shown. */
  heartbeatRecovered(): void;
  /** The folder took the changes: a lock whose last write failed is written at once. */
  folderWritten(): void;
  /** True when everything reached the folder within the time-out. */
  flushToFolder(timeoutMs: number): Promise<boolean>;
  /**
   * Waits for the imports still running, then flushes to the folder, each
   * within the time-out; true when both ended.
   */
  saveAll(timeoutMs: number): Promise<boolean>;
  /** The window lost the focus or was hidden: starts a flush and does not wait for it. */
  left(): void;
  /**
   * Asks until the changes are written or the user gives them up: the
   * imports still running stop, and what the folder no longer takes is lost.
   * A question whose wait is over meanwhile goes by itself.
   */
  confirmUnsavedLoss(verb: string): Promise<void>;
  /** Stops mirroring, then releases the lock; a lock the folder would not let go is noted as no crash's. */
  closeFolder(): Promise<void>;
  /** The window's close request: true lets the window close. */
  closeRequested(): Promise<boolean>;
  /** Saves everything, closes the folder, stores the new root and reloads the page. */
  switchRoot(folder: string): Promise<void>;
}

const sleep = (ms: number) => new Promise<void>((done) => setTimeout(done, ms));

/** Waits for the work to settle (its failure ignored) or for the time-out, whichever comes first. */
async function settleWithin(work: Promise<unknown>, ms: number): Promise<void> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  await Promise.race([
    work.then(
      () => undefined,
      () => undefined,
    ),
    new Promise<void>((done) => {
      timer = setTimeout(done, ms);
    }),
  ]);
  clearTimeout(timer);
}

export function createDesktopSession(deps: DesktopSessionDeps): DesktopSession {
  const { platform, workspace } = deps;
  const timeouts = deps.timeouts ?? SESSION_TIMEOUTS;
  let lost = false;
  let closing = false;
  let lock: { handle: FolderLockHandle; owner: LockOwner } | null = null;
  let heartbeatToast: string | null = null;
  const toastError = (text: string) => workspace.getState().toast('error', text);

  /**
   * The user gave up waiting: the imports still running stop and take back
   * what they half stored. What is stored, the cards of what they stored
   * whole among it, then goes on into the folder for as long as the folder
   * takes it: given up is what the folder does not take, never a stored
   * photo's card or field while its picture is written.
   */
  const giveUp = async (): Promise<void> => {
    if (importsRunning() > 0) await abandonImports(timeouts.waitMs);
    const mirror = session.opened?.mirror;
    let written = mirror?.itemsWritten() ?? 0;
    let tookAt = Date.now();
    while (!(await session.flushToFolder(timeouts.waitMs))) {
      // A folder that refuses the writes, or has taken none for long, is not waited for: what is left is lost.
      if (mirror === undefined || mirror.queue.status() === 'error') return;
      if (mirror.itemsWritten() !== written) {
        written = mirror.itemsWritten();
        tookAt = Date.now();
      } else if (Date.now() - tookAt >= (timeouts.stallMs ?? STALL_MS)) {
        return;
      }
    }
  };

  /**
   * While the question is shown the imports and the folder go on: once
   * everything is saved the question is taken down (`shown` aborted), unless
   * it was answered first.
   */
  const savedWhile = async (shown: AbortController): Promise<void> => {
    while (!shown.signal.aborted) {
      if ((await session.saveAll(timeouts.waitMs)) && !shown.signal.aborted) shown.abort();
    }
  };

  const session: DesktopSession = {
    opened: null,

    setOpened(opened) {
      session.opened = opened;
      if (lost) opened.mirror.queue.disable();
    },

    setLock(handle, owner) {
      lock = { handle, owner };
      if (lost) handle.abandon();
    },

    isLost: () => lost,

    lose() {
      if (lost) return;
      lost = true;
      session.opened?.mirror.queue.disable();
      lock?.handle.abandon();
      storageBackendStore.setState({ folderStatus: 'error' });
      toastError(LOST_FOLDER_MESSAGE);
    },

    heartbeatFailed(failure) {
      if (heartbeatToast !== null) workspace.getState().dismissToast(heartbeatToast);
      heartbeatToast = toastError(heartbeatErrorMessage(failure));
    },

    heartbeatRecovered() {
      if (heartbeatToast !== null) workspace.getState().dismissToast(heartbeatToast);
      heartbeatToast = null;
    },

    folderWritten() {
      lock?.handle.renew();
    },

    async flushToFolder(timeoutMs) {
      if (lost) return true;
      const deadline = Date.now() + timeoutMs;
      const saves = Promise.allSettled([workspace.getState().flushSaves(), deps.flushDataStores()]);
      await settleWithin(saves, timeoutMs);
      await sleep(SETTLE_AFTER_FLUSH_MS);
      const opened = session.opened;
      if (opened === null) return true;
      return opened.mirror.queue.drain(Math.max(0, deadline - Date.now()));
    },

    async saveAll(timeoutMs) {
      if (lost) return true;
      const importsEnded = await waitForImports(timeoutMs);
      const saved = await session.flushToFolder(timeoutMs);
      return importsEnded && saved;
    },

    left() {
      void session.flushToFolder(timeouts.leaveMs);
    },

    async confirmUnsavedLoss(verb) {
      for (;;) {
        const shown = new AbortController();
        void savedWhile(shown);
        // Answered (or failed): the wait stops after the save it has begun.
        const answer = await deps.ask(unsavedLossPrompt(verb), shown.signal).finally(() => shown.abort());
        // Taken down by the wait itself: everything is saved.
        if (answer === ASK_WITHDRAWN) return;
        if (answer === 0) {
          await giveUp();
          return;
        }
        const queue = session.opened?.mirror.queue;
        if (!queue) return;
        queue.retry();
        if (await session.saveAll(timeouts.waitMs)) return;
      }
    },

    async closeFolder() {
      session.opened?.close();
      if (lock === null || (await lock.handle.release())) return;
      const { root, instance, host } = lock.owner;
      noteLeftLock(root, instance, host);
    },

    async closeRequested() {
      if (closing) return false;
      closing = true;
      if (!(await session.saveAll(timeouts.closeMs))) await session.confirmUnsavedLoss('zamknąć');
      await session.closeFolder();
      return true;
    },

    async switchRoot(folder) {
      if (!(await session.saveAll(timeouts.closeMs))) await session.confirmUnsavedLoss('przełączyć');
      await session.closeFolder();
      try {
        await platform.saveRoot(folder);
      } catch (failure) {
        deps.onSwitchFailed(failure);
        return;
      }
      platform.reload();
    },
  };
  return session;
}

export function switchFailedText(failure: unknown): string {
  return `Nie udało się przełączyć folderu quovr: ${errorText(failure)}. Wczytaj ponownie, aby dalej pracować w poprzednim folderze.`;
}
