// Leading from an activity entry back to what it changed.
import type { ActivityEntry } from '../../model/activityTypes';
import { workspaceStore } from '../../model/workspaceStore';
import { openEventEditor, openPersonDialog, openPlaceDialog } from '../../registry/recordDialogStores';
import { jumpToEndpoint } from '../../registry/fields/jumpToEndpoint';
import { setSettingsOpen } from '../settings/settingsDialogStore';
import { shellStore } from '../../ui/shellStore';
import { docExists, openDocument } from '../tabs/navigation';

export const DOC_DELETED_TOAST = 'Ten dokument został usunięty.';

/**
 * The overlay drawer closes; a registry record opens its dialog (a station the
 * settings); a document opens, in a new tab when asked, and its changed item
 * is brought into view. An entry with neither only closes the drawer.
 */
export function chooseActivityEntry(entry: Pick<ActivityEntry, 'doc' | 'target' | 'registry'>, newTab: boolean): void {
  shellStore.getState().close();
  const { registry, doc, target } = entry;
  if (registry) {
    if (registry.kind === 'person') openPersonDialog(registry.id);
    else if (registry.kind === 'place') openPlaceDialog(registry.id);
    else if (registry.kind === 'event') openEventEditor(registry.id);
    else setSettingsOpen(true);
    return;
  }
  if (!doc) return;
  if (!docExists(doc)) {
    workspaceStore.getState().toast('info', DOC_DELETED_TOAST);
    return;
  }
  openDocument(doc, { newTab });
  if (target) jumpToEndpoint(target);
}
