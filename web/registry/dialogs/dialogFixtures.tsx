// Test fixtures of the record dialogs: the three dialogs inside the prompt
// provider in the order the application mounts them, behind an opener that
// holds the focus first.
import { render, screen } from '@testing-library/react';
import { activityLogStore } from '../../model/activityLog';
import { ConfirmProvider } from '../../ui/ConfirmProvider';
import { resetPaletteStores } from '../../shell/palette/paletteFixtures';
import { EventDialog } from '../../events/EventDialog';
import { PersonDialog } from './PersonDialog';
import { PlaceDialog } from './PlaceDialog';

/** Empties the registry, workspace, dialog and activity stores. */
export function resetDialogStores(): void {
  resetPaletteStores();
  activityLogStore.setState({ entries: [] });
}

export function renderDialogs() {
  const view = render(
    <ConfirmProvider>
      <button type="button">Otwieracz</button>
      <EventDialog />
      <PersonDialog />
      <PlaceDialog />
    </ConfirmProvider>,
  );
  const opener = screen.getByRole('button', { name: 'Otwieracz' });
  opener.focus();
  return { ...view, opener };
}

/** The dialogs with role dialog, in document order, by accessible name. */
export function dialogNames(): string[] {
  return screen.queryAllByRole('dialog').map((dialog) => dialog.getAttribute('aria-label') ?? '');
}
