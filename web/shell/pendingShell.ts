// Openers of dialogs that later parts of the shell bring: the command
// palette, the user guide and the settings dialog. Until each lands its
// opener does nothing; the module that brings it replaces the body here.

/** Opens the command palette. */
export function openPalette(): void {
  // Filled in by the command palette.
}

/** Opens the user guide. */
export function openHelp(): void {
  // Filled in by the user guide.
}

/** Opens the settings dialog. */
export function openSettings(): void {
  // Filled in by the settings dialog.
}

/** Whether presentation mode is on; presentation mode comes later. */
export function usePresenting(): boolean {
  return false;
}
