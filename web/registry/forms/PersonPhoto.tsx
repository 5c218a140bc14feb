// The photo of a person: a registry image, belonging to no case.
import type { Person } from '../../model/registryRecords';
import { ImagePickerField } from '../fields/ImagePickerField';
import { personsStore } from '../personsStore';

export function PersonPhoto({ person }: { person: Person }) {
  return (
    <ImagePickerField
      imageId={person.photoImageId}
      caseId={null}
      alt="Zdjęcie osoby"
      onChange={(photoImageId) => personsStore.getState().updatePerson(person.id, { photoImageId })}
    />
  );
}
