// A person of the persons drawer: photo, name that opens the person and the
// family; it drags as the person.
import { personDisplayName } from '../model/recordHelpers';
import type { Person } from '../model/registryRecords';
import { useImageUrl } from '../media/useImageUrl';
import { insertLibraryPerson } from '../registry/libraryInsert';
import { openPersonDialog } from '../registry/recordDialogStores';
import { DND_PERSON, startLibraryDrag } from '../ui/dragTypes';
import { InsertButton } from './InsertButton';
import { insertAtViewCenter } from './insertAtViewCenter';

export function LibraryPersonItem({ person, canInsert }: { person: Person; canInsert: boolean }) {
  const url = useImageUrl(person.photoImageId);
  const name = personDisplayName(person);
  const family = person.family.trim();
  return (
    <li className="lib-person" draggable onDragStart={(drag) => startLibraryDrag(drag.dataTransfer, DND_PERSON, person.id)}>
      {person.photoImageId && url ? <img src={url} alt="" draggable={false} /> : <span className="lib-ph" />}
      <span className="lib-person-text">
        <button type="button" className="lib-link" onClick={() => openPersonDialog(person.id)}>
          {name}
        </button>
        {family !== '' && <small>{family}</small>}
      </span>
      <InsertButton
        label={`Wstaw osobę ${name}`}
        disabled={!canInsert}
        onInsert={() => insertAtViewCenter(insertLibraryPerson, person.id)}
      />
    </li>
  );
}
