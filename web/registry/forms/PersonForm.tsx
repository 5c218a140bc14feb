// The editor of a person of the card index: every field writes the record at
// once through the persons store (no undo history).
import { MAX_NAME_LENGTH } from '../../model/limits';
import type { Person } from '../../model/registryRecords';
import { personsStore } from '../personsStore';
import { NotesField } from './NotesField';
import { PersonAppearances } from './PersonAppearances';
import { PersonPhones } from './PersonPhones';
import { PersonPhoto } from './PersonPhoto';
import { PersonPlaces } from './PersonPlaces';
import { PersonRelations } from './PersonRelations';

type NameField = 'firstName' | 'lastName' | 'family' | 'nationality';

export const PERSON_NAME_FIELDS: readonly { key: NameField; label: string }[] = [
  { key: 'firstName', label: 'Imię' },
  { key: 'lastName', label: 'Nazwisko' },
  { key: 'family', label: 'Rodzina / organizacja' },
  { key: 'nationality', label: 'Narodowość' },
];

export interface PersonFormProps {
  person: Person;
  /** Focuses the first name field. */
  autoFocus?: boolean;
}

export function PersonForm({ person, autoFocus = false }: PersonFormProps) {
  const update = (patch: Partial<Person>) => personsStore.getState().updatePerson(person.id, patch);
  return (
    <div className="pe-form">
      <PersonPhoto person={person} />
      {PERSON_NAME_FIELDS.map(({ key, label }, index) => (
        <label key={key} className="pe-field">
          {label}
          <input
            type="text"
            value={person[key]}
            maxLength={MAX_NAME_LENGTH}
            autoFocus={autoFocus && index === 0}
            // Written as typed: a trailing space is part of a name being typed.
            onChange={(event) => update({ [key]: event.target.value })}
          />
        </label>
      ))}
      <NotesField value={person.notes} onChange={(notes) => update({ notes })} />
      <PersonPhones person={person} />
      <PersonRelations person={person} />
      <PersonPlaces person={person} />
      <PersonAppearances person={person} />
    </div>
  );
}
