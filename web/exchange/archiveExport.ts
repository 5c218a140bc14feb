// The archive exports the menus and commands start: one board, one case, or
// the full backup; each built, then handed to the save step.
import { getOwn } from '../model/recordHelpers';
import { safeFileName, saveBlob } from '../model/saveBlob';
import { workspaceStore } from '../model/workspaceStore';
import { exportBoardArchive, exportCasesArchive, type CaseExportOptions } from './archiveGatherers';
import type { ArchiveResult } from './buildArchive';
import { markBackedUp } from './backupState';

export const EXPORT_FAILED_MESSAGE = 'Nie udało się wyeksportować.';

export const skippedMediaMessage = (names: readonly string[]): string =>
  `Pominięto w eksporcie zbyt duże nagrania: ${names.join(', ')}. Wrzuć je na YouTube i dodaj link na karcie, żeby odbiorca je zobaczył.`;

const twoDigits = (value: number) => String(value).padStart(2, '0');

/** YYYY-MM-DD of the local date. */
export function localDateText(date: Date): string {
  return `${date.getFullYear()}-${twoDigits(date.getMonth() + 1)}-${twoDigits(date.getDate())}`;
}

export const boardArchiveName = (name: string) => `tablica-${safeFileName(name)}.zip`;
export const caseArchiveName = (name: string) => `quovra-${safeFileName(name)}.zip`;
export const fullBackupName = (date: Date) => `quovrant-wszystko-${localDateText(date)}.zip`;

/**
 * Builds the archive and saves it: true when the file was handed over and
 * accepted; false when building or saving failed (with an error toast) or the
 * user cancelled the save dialog (without a message).
 */
export async function runExport(build: () => Promise<ArchiveResult>, fileName: string): Promise<boolean> {
  const toast = workspaceStore.getState().toast;
  let skippedMedia: string[];
  try {
    const archive = await build();
    skippedMedia = archive.skippedMedia;
    if (!(await saveBlob(archive.blob, fileName))) return false;
  } catch (error) {
    console.warn('Eksport archiwum nie powiódł się', error);
    toast('error', EXPORT_FAILED_MESSAGE);
    return false;
  }
  if (skippedMedia.length > 0) toast('info', skippedMediaMessage(skippedMedia));
  return true;
}

/** Exports the board and the boards below it; nothing when the board is gone. */
export async function exportBoard(boardId: string): Promise<boolean> {
  const board = getOwn(workspaceStore.getState().boards, boardId);
  if (board === undefined) return false;
  return runExport(() => exportBoardArchive(boardId), boardArchiveName(board.name));
}

/** Exports the case, with the cell-tower stations when asked; nothing when the case is gone. */
export async function exportCase(caseId: string, options: CaseExportOptions = {}): Promise<boolean> {
  const record = workspaceStore.getState().cases.find((candidate) => candidate.id === caseId);
  if (record === undefined) return false;
  return runExport(() => exportCasesArchive([caseId], { bts: options.bts === true }), caseArchiveName(record.name));
}

/**
 * The full backup, named by the local date at its start. Once saved, its
 * start is the last backup's time: a change made while it ran stays newer.
 */
export async function exportEverything(): Promise<boolean> {
  const startedAt = new Date();
  const saved = await runExport(() => exportCasesArchive('all'), fullBackupName(startedAt));
  if (saved) markBackedUp(startedAt.getTime());
  return saved;
}
