// What the user sees of the folder mirror: its status in the top bar's save
// indicator and, while writing fails, one error toast with a button that
// retries at once; a storage folder that is gone gets a toast of its own.
// The toast stays on screen while the folder refuses the changes: closed by
// hand or by its button, it is shown again at the next failure. It goes
// once the folder takes the changes again. Once the folder was taken over by
// another window the mirror's reports are ignored.
import type { StoreApi } from 'zustand/vanilla';
import { storageBackendStore, type FolderStatus } from '../model/storageBackendStore';
import { workspaceStore } from '../model/workspaceStore';
import type { WorkspaceState } from '../model/workspaceTypes';
import { errorText } from './errorText';
import { FolderGoneError } from './folderGone';

export const RETRY_LABEL = 'Spróbuj ponownie';

export function folderSaveFailedText(failure: unknown): string {
  return `Nie udało się zapisać zmian w folderze quovr: ${errorText(failure)}`;
}

/** The toast's text for a failed batch: a folder that is gone says so alone. */
function failureText(failure: unknown): string {
  return failure instanceof FolderGoneError ? failure.message : folderSaveFailedText(failure);
}

export interface FolderStatusHandlerOptions {
  /** Retries the mirror's queue at once. */
  retry(): void;
  /** True once the folder was lost to another window. */
  isLost(): boolean;
  /** The folder took every change waiting for it. */
  written?(): void;
  /** Where the toasts go; the page's workspace when not given. */
  workspace?: StoreApi<WorkspaceState>;
}

export function createFolderStatusHandler(options: FolderStatusHandlerOptions): (status: FolderStatus, error?: unknown) => void {
  // The toast shown for the current run of failures, and whether it says the folder is gone.
  let shown: { id: string; gone: boolean } | null = null;
  const workspace = options.workspace ?? workspaceStore;
  const dismiss = () => {
    if (shown !== null) workspace.getState().dismissToast(shown.id);
    shown = null;
  };
  return (status, error) => {
    if (options.isLost()) return;
    storageBackendStore.setState({ folderStatus: status });
    if (status === 'idle') {
      dismiss();
      options.written?.();
    }
    if (status !== 'error') return;
    const gone = error instanceof FolderGoneError;
    // One toast a run of failures, for as long as it is on screen.
    const current = shown;
    if (current?.gone === gone && workspace.getState().toasts.some((toast) => toast.id === current.id)) return;
    dismiss();
    const id = workspace.getState().toast('error', failureText(error), { label: RETRY_LABEL, run: () => options.retry() });
    shown = { id, gone };
  };
}
