// The browser's leave-page question while changes are missing from the last
// full backup; the desktop host keeps everything in its folder and is not held up.
import { storageBackendStore } from '../model/storageBackendStore';
import { needsBackup, subscribeBackup } from './backupState';

function holdUnload(event: BeforeUnloadEvent): void {
  if (!needsBackup()) return;
  event.preventDefault();
  event.returnValue = '';
}

/**
 * Keeps a "beforeunload" handler installed exactly while the page runs
 * without a desktop host and a backup is due; returns the uninstaller.
 */
export function installBackupUnloadGuard(): () => void {
  let installed = false;
  const update = () => {
    const wanted = storageBackendStore.getState().api === null && needsBackup();
    if (wanted === installed) return;
    installed = wanted;
    if (wanted) window.addEventListener('beforeunload', holdUnload);
    else window.removeEventListener('beforeunload', holdUnload);
  };
  const stopBackup = subscribeBackup(update);
  const stopBackend = storageBackendStore.subscribe(update);
  update();
  return () => {
    stopBackup();
    stopBackend();
    if (installed) window.removeEventListener('beforeunload', holdUnload);
    installed = false;
  };
}
