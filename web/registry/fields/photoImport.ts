// Storing a photo for the photo field: from a file, or downloaded from an
// address first. Failures are error toasts; the result is the new image id,
// or null when nothing was stored.
import { ImageImportError, importImageFile } from '../../media/imageImport';
import { fetchImageFromUrl, ImageLinkError } from '../../media/imageLink';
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

export async function uploadPhoto(file: File, caseId: string | null): Promise<string | null> {
  try {
    return (await importImageFile(file, caseId)).id;
  } catch (error) {
    if (!(error instanceof ImageImportError)) console.warn('Nie udało się dodać zdjęcia', error);
    showPhotoError(error instanceof ImageImportError ? error.message : UPLOAD_FAILED_MESSAGE);
    return null;
  }
}

export async function downloadPhoto(url: URL, caseId: string | null): Promise<string | null> {
  try {
    const file = await fetchImageFromUrl(url);
    return (await importImageFile(file, caseId)).id;
  } catch (error) {
    if (!isShownAsIs(error)) console.warn('Nie udało się pobrać obrazu', error);
    showPhotoError(isShownAsIs(error) ? error.message : DOWNLOAD_FAILED_MESSAGE);
    return null;
  }
}
