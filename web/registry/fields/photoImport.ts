// Storing a photo for the photo field: from a file, or downloaded from an
// address first. Each counts as a running import, which closing the window
// awaits, until the stored photo is in the field. Failures are error toasts.
import { ImageImportError, importImageFile } from '../../media/imageImport';
import { fetchImageFromUrl, ImageLinkError } from '../../media/imageLink';
import { runImport } from '../../model/runningImports';
import { untilAborted } from '../../model/untilAborted';
import { workspaceStore } from '../../model/workspaceStore';

export const UPLOAD_FAILED_MESSAGE = 'Nie udało się dodać zdjęcia.';
export const DOWNLOAD_FAILED_MESSAGE = 'Nie udało się pobrać obrazu.';
export const NOT_A_LINK_MESSAGE = 'Wklej adres obrazu zaczynający się od https:// (lub http://).';
export const NOTHING_TO_PASTE_MESSAGE = 'W schowku nie ma obrazu ani adresu obrazu.';
export const CLIPBOARD_DENIED_MESSAGE = 'Brak dostępu do schowka — kliknij w okno i naciśnij Ctrl+V.';

export function showPhotoError(text: string): void {
  workspaceStore.getState().toast('error', text);
}

function isShownAsIs(error: unknown): error is Error {
  return error instanceof ImageImportError || error instanceof ImageLinkError;
}

/**
 * Stores the photo the file, or the download, gives and hands its image id
 * to `setPhoto` in the same turn; true when it did. Given up (the window closes
 * without waiting) before its record is stored, nothing is stored, nothing
 * shown, and `setPhoto` is not called.
 */
function storePhoto(
  source: (signal: AbortSignal) => Promise<File>,
  caseId: string | null,
  setPhoto: (imageId: string) => void,
  failure: { text: string; warning: string },
): Promise<boolean> {
  return runImport(async (signal) => {
    try {
      const file = await untilAborted(source(signal), signal);
      setPhoto((await importImageFile(file, caseId, undefined, signal)).id);
      return true;
    } catch (error) {
      if (signal.aborted) return false;
      if (!isShownAsIs(error)) console.warn(failure.warning, error);
      showPhotoError(isShownAsIs(error) ? error.message : failure.text);
      return false;
    }
  });
}

export function uploadPhoto(file: File, caseId: string | null, setPhoto: (imageId: string) => void): Promise<boolean> {
  return storePhoto(async () => file, caseId, setPhoto, { text: UPLOAD_FAILED_MESSAGE, warning: 'Nie udało się dodać zdjęcia' });
}

export function downloadPhoto(url: URL, caseId: string | null, setPhoto: (imageId: string) => void): Promise<boolean> {
  return storePhoto(() => fetchImageFromUrl(url), caseId, setPhoto, { text: DOWNLOAD_FAILED_MESSAGE, warning: 'Nie udało się pobrać obrazu' });
}
