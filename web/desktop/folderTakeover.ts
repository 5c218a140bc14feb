// Taking the storage folder at start: a fresh lock of another window is put
// to the user before the folder is taken over.
import type { AskOptions } from './askOptions';
import { errorText } from './errorText';
import {
  acquireLock,
  LockRaceError,
  probeLock,
  type FolderLock,
  type FolderLockHandle,
  type LockCallbacks,
} from './folderLock';
import type { FolderFs } from './folderFs';
import { forgetLeftLock, wasLeftOnClosing } from './leftLocks';

export const DECLINED_SCREEN_TEXT = 'Folder quovr jest otwarty w innym oknie aplikacji Morvenna. Możesz zamknąć to okno.';
export const LOADING_SCREEN_TEXT = 'Wczytywanie folderu quovr…';
export const RACE_SCREEN_TEXT =
  'Folder quovr otworzyło w tej samej chwili inne okno aplikacji Morvenna. Zamknij to okno.';
export const LOST_FOLDER_MESSAGE =
  'Folder quovr przejęło inne okno aplikacji Morvenna — zmiany z tego okna nie są już zapisywane. Zamknij to okno.';

export function heartbeatErrorMessage(failure: unknown): string {
  return `Nie udało się odświeżyć blokady folderu quovr: ${errorText(failure)}. Inne okno może uznać folder za wolny.`;
}

/** The question put when the folder is held: `root` is shown exactly as the host gave it. */
export function lockPrompt(lock: FolderLock, machineId: string, root: string): AskOptions {
  if (lock.host === machineId) {
    return {
      title: 'Poprzednie uruchomienie nie zostało zamknięte',
      text:
        'Morvenna nie zamknęło się poprawnie (np. awaria lub wyłączenie komputera) i folder quovr został zablokowany:\n' +
        `${root}\n\nPrzejąć go i pracować dalej?`,
      buttons: ['Zamknij', 'Przejmij'],
      cancel: 0,
    };
  }
  return {
    title: 'Folder quovr jest otwarty w innym oknie aplikacji Morvenna',
    text:
      `${root}\n\nTen folder ma otwarte inne okno aplikacji Morvenna — na innym komputerze (np. folder w chmurze lub ` +
      'na dysku sieciowym) albo na koncie innego użytkownika tego komputera. Po przejęciu tamto okno przestanie ' +
      'zapisywać zmiany w folderze — jego zmiany z ostatnich sekund mogą nadpisać pliki, a późniejsze nie zostaną zapisane.',
    buttons: ['Zamknij', 'Przejmij mimo to'],
    danger: 1,
    cancel: 0,
  };
}

export type FolderTakeover =
  | { kind: 'taken'; handle: FolderLockHandle }
  /** The user kept the other window's folder; this window was asked to close. */
  | { kind: 'declined' }
  /** Another window took the folder at the same moment. */
  | { kind: 'race'; by: FolderLock };

export interface TakeFolderOptions {
  fs: FolderFs;
  root: string;
  instance: string;
  machineId: string;
  callbacks: LockCallbacks;
  ask: (options: AskOptions) => Promise<number>;
  closeWindow: () => Promise<void>;
  /** Shows a full-window text in place of the application. */
  showScreen: (text: string) => void;
}

/**
 * Asks when the folder is held, then takes it; other lock failures reject. A
 * lock this computer's window left when it closed on a folder that refused
 * its removal is taken back without asking: that window has ended.
 */
export async function takeFolder(options: TakeFolderOptions): Promise<FolderTakeover> {
  const { fs, root, instance, machineId } = options;
  const probe = await probeLock(fs, root, instance);
  if (probe.state === 'held' && !(probe.lock.host === machineId && wasLeftOnClosing(root, probe.lock))) {
    const answer = await options.ask(lockPrompt(probe.lock, machineId, root));
    if (answer !== 1) {
      options.showScreen(DECLINED_SCREEN_TEXT);
      await options.closeWindow().catch((failure: unknown) => console.error('Nie udało się zamknąć okna.', failure));
      return { kind: 'declined' };
    }
  }
  options.showScreen(LOADING_SCREEN_TEXT);
  try {
    const handle = await acquireLock(fs, root, { instance, host: machineId }, options.callbacks);
    forgetLeftLock(root);
    return { kind: 'taken', handle };
  } catch (failure) {
    if (!(failure instanceof LockRaceError)) throw failure;
    options.showScreen(RACE_SCREEN_TEXT);
    return { kind: 'race', by: failure.by };
  }
}
