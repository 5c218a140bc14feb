// The last step of every PNG export: the file handed to the save step, and
// what the user is told about it.
import { hasSaveHandler, saveBlob } from '../model/saveBlob';
import { workspaceStore } from '../model/workspaceStore';
import { ExportCancelled } from './exportCancelled';

export const EXPORT_IMAGE_FAILED = 'Nie udało się wyeksportować obrazu.';
export const EXPORTED_TOAST = 'Wyeksportowano.';

/**
 * Renders and saves, with the toasts every PNG export shows; an export
 * cancelled before its file is handed over saves nothing.
 */
export async function saveExport(render: () => Promise<{ blob: Blob; filename: string }>, signal?: AbortSignal): Promise<boolean> {
  const { toast } = workspaceStore.getState();
  try {
    const { blob, filename } = await render();
    if (signal?.aborted) return false;
    if (!(await saveBlob(blob, filename))) return false;
  } catch (error) {
    if (error instanceof ExportCancelled) return false;
    console.warn('Eksport PNG nie powiódł się', error);
    toast('error', EXPORT_IMAGE_FAILED);
    return false;
  }
  if (!hasSaveHandler()) toast('info', EXPORTED_TOAST);
  return true;
}
