// Openers of dialogs that the drawers and the start screen share.
import { setNewCaseDialogOpen } from './newCaseDialogStore';

/** Opens the new-case dialog. */
export function openNewCaseDialog(): void {
  setNewCaseDialogOpen(true);
}
