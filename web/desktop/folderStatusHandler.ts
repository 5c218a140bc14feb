// What the user sees of the folder mirror: its status in the top bar's save
// indicator and, when writing fails, one error toast per run of failures
// with a button that retries at once. Once the folder was taken over by
// another window the mirror's reports are ignored.
import { storageBackendStore, type FolderStatus } from '../model/storageBackendStore';
import { workspaceStore } from '../model/workspaceStore';
import { errorText } from './errorText';

export const RETRY_LABEL = 'Spróbuj ponownie';

export function folderSaveFailedText(failure: unknown): string {
  return `Nie udało się zapisać zmian w folderze quovr: ${errorText(failure)}`;
}

export interface FolderStatusHandlerOptions {
  /** Retries the mirror's queue at once. */
  retry(): void;
  /** True once the folder was lost to another window. */
  isLost(): boolean;
}

export function createFolderStatusHandler(options: FolderStatusHandlerOptions): (status: FolderStatus, error?: unknown) => void {
  let errorShown = false;
  return (status, error) => {
    if (options.isLost()) return;
    storageBackendStore.setState({ folderStatus: status });
    if (status === 'idle') errorShown = false;
    if (status !== 'error' || errorShown) return;
    errorShown = true;
    workspaceStore.getState().toast('error', folderSaveFailedText(error), { label: RETRY_LABEL, run: () => options.retry() });
  };
}
