// Openers of dialogs that later parts of the page bring: the user guide.
// Until it lands its opener does nothing; the module that brings it replaces
// the body here.
import { setNewCaseDialogOpen } from './newCaseDialogStore';

/** Opens the user guide. */
export function openHelp(): void {
  // Filled in by the user guide.
}

/** Opens the new-case dialog. */
export function openNewCaseDialog(): void {
  setNewCaseDialogOpen(true);
}
