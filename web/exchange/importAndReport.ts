// Running an import for the user: its outcome shown as toasts, never thrown.
import { runImport } from '../model/runningImports';
import { workspaceStore } from '../model/workspaceStore';
import { bumpLibrary } from '../media/libraryStore';
import { importArchive, type ImportTarget } from './importArchive';
import { IMPORT_FAILED_MESSAGE, ImportError } from './importError';
import type { ArchiveContents } from './readArchive';

export const IMPORTED_MESSAGE = 'Zaimportowano.';

export const failedMediaMessage = (names: readonly string[]): string =>
  `Nie udało się zapisać nagrań: ${names.join(', ')}. Karty pokażą „Brak pliku nagrania”.`;

/** The text to show for a failed import: an `ImportError`'s own, else the general one. */
export const importFailureText = (error: unknown): string => (error instanceof ImportError ? error.message : IMPORT_FAILED_MESSAGE);

/**
 * Imports and reports: "Zaimportowano." and the recordings that failed, or the
 * failure. Nothing is opened. The import counts as running until it ends, so
 * closing the window waits for it.
 */
export function importAndReport(contents: ArchiveContents, target: ImportTarget): Promise<void> {
  return runImport((signal) => reported(contents, target, signal));
}

async function reported(contents: ArchiveContents, target: ImportTarget, signal: AbortSignal): Promise<void> {
  const toast = workspaceStore.getState().toast;
  try {
    const result = await importArchive(contents, target, signal);
    bumpLibrary();
    toast('info', IMPORTED_MESSAGE);
    if (result.failedMedia.length > 0) toast('error', failedMediaMessage(result.failedMedia));
  } catch (error) {
    // Given up as the window closes: taken back, nothing to tell.
    if (signal.aborted) return;
    if (!(error instanceof ImportError)) console.warn('Import archiwum nie powiódł się', error);
    toast('error', importFailureText(error));
  }
}
