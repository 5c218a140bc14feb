// The failure of a write while the storage folder is not there, or not the
// folder this window opened (a drive pulled out, the folder renamed): the
// changes stay in the window until it is back. Its message is shown as it is.
import { displayPath } from './displayPath';

export function folderGoneText(root: string): string {
  return (
    `Nie ma folderu quovr: ${displayPath(root)} (np. odłączony dysk albo zmieniona nazwa folderu). ` +
    'Zmiany zostają w tym oknie i zostaną zapisane, gdy folder wróci.'
  );
}

export class FolderGoneError extends Error {
  constructor(readonly root: string) {
    super(folderGoneText(root));
    this.name = 'FolderGoneError';
  }
}
