// Openers of dialogs that later parts of the page bring: the archive import.
// Until it lands its opener does nothing; the module that brings it replaces
// the body here.
import { setNewCaseDialogOpen } from './newCaseDialogStore';

/** Opens the archive file picker of the import. */
export function openArchiveImport(): void {
  // Filled in by the archive import.
}

/** Opens the new-case dialog. */
export function openNewCaseDialog(): void {
  setNewCaseDialogOpen(true);
}
