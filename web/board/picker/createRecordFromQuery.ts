// A new person or place made from the picker's text, then put on the board as
// a card (and opened in its dialog as a fresh record) or linked.
import { MAX_NAME_LENGTH, MAX_PLACES } from '../../model/limits';
import { workspaceStore } from '../../model/workspaceStore';
import { insertLibraryPerson, insertLibraryPlace } from '../../registry/libraryInsert';
import { closeRegistryPicker, registryPickerStore, type RegistryPickerKind } from '../../registry/fields/registryPickerStore';
import { personsStore } from '../../registry/personsStore';
import { placesStore } from '../../registry/placesStore';
import { openPersonDialog, openPlaceDialog } from '../../registry/recordDialogStores';
import { viewportCenter } from '../../model/stageSize';
import { activeBoard, removeRecordCards } from '../../registry/insertCards';
import { linkPersonPlace } from '../linkedCards';

export const PLACE_LIMIT_MESSAGE = `Limit ${MAX_PLACES} miejsc — usuń nieużywane miejsce.`;

/** Two or more words: the last is the last name, the rest the first name; one word is the first name. */
export function splitPersonName(name: string): { firstName: string; lastName: string } {
  const words = name.split(/\s+/u).filter((word) => word !== '');
  if (words.length === 0) return { firstName: '', lastName: '' };
  if (words.length === 1) return { firstName: words[0], lastName: '' };
  return { firstName: words.slice(0, -1).join(' '), lastName: words[words.length - 1] };
}

/** At most the name limit in text units, never ending inside a surrogate pair. */
function cutName(name: string): string {
  const cut = name.slice(0, MAX_NAME_LENGTH);
  return /[\uD800-\uDBFF]$/u.test(cut) && name.length > cut.length ? cut.slice(0, -1) : cut;
}

export function createRecordFromQuery(kind: RegistryPickerKind, text: string): void {
  const board = activeBoard();
  if (!board) return;
  const { at, linkTo } = registryPickerStore.getState();
  const point = at ?? viewportCenter(board.viewport);
  const name = cutName(text.trim());
  if (kind === 'person') {
    const id = personsStore.getState().createPerson(splitPersonName(name));
    if (linkTo !== undefined) linkPersonPlace('person', id, linkTo);
    else insertLibraryPerson(id, point);
    closeRegistryPicker();
    if (linkTo === undefined) openPersonDialog(id, { onCancel: () => removeRecordCards('person', id) });
    return;
  }
  const id = placesStore.getState().createPlace(name === '' ? {} : { name });
  if (id === null) {
    workspaceStore.getState().toast('error', PLACE_LIMIT_MESSAGE);
    return;
  }
  if (linkTo !== undefined) linkPersonPlace('place', id, linkTo);
  else insertLibraryPlace(id, point);
  closeRegistryPicker();
  if (linkTo === undefined) openPlaceDialog(id, { onCancel: () => removeRecordCards('placeCard', id) });
}
