// A person's relations to other persons: the stored list and the row that adds
// one, with a folded search over the card index.
import { useState } from 'react';
import { MAX_NAME_LENGTH, MAX_RELATIONS } from '../../model/limits';
import { getOwn, personDisplayName } from '../../model/recordHelpers';
import type { Person } from '../../model/registryRecords';
import { PersonSearchSelect, usePersonSearch, type PersonChoice } from '../fields/PersonSearchSelect';
import { foldForSearch } from '../mentions/foldForSearch';
import { personsStore, usePersons } from '../personsStore';
import { FormSection } from './FormSection';

const collator = new Intl.Collator('pl');

/** Every other person whose display name holds the folded, trimmed query, by name in Polish order. */
export function relationCandidates(
  persons: Readonly<Record<string, Person>>,
  selfId: string,
  query: string,
): PersonChoice[] {
  const wanted = foldForSearch(query).trim();
  return Object.values(persons)
    .filter((other) => other.id !== selfId)
    .map((other) => ({ id: other.id, name: personDisplayName(other) }))
    .filter((candidate) => foldForSearch(candidate.name).trim().includes(wanted))
    .sort((a, b) => collator.compare(a.name, b.name));
}

export function PersonRelations({ person }: { person: Person }) {
  const persons = usePersons((s) => s.persons);
  const search = usePersonSearch((query) => relationCandidates(persons, person.id, query));
  const selected = search.selected;
  const [label, setLabel] = useState('');
  const relations = person.relations;
  const canAdd = selected !== '' && relations.length < MAX_RELATIONS;

  const add = () => {
    if (!canAdd) return;
    personsStore
      .getState()
      .updatePerson(person.id, { relations: [...relations, { personId: selected, label: label.trim() }] });
    setLabel('');
  };
  const remove = (index: number) =>
    personsStore.getState().updatePerson(person.id, { relations: relations.filter((_, i) => i !== index) });

  return (
    <FormSection title="Powiązania" className="pe-relations">
      {relations.length > 0 && (
        <ul className="pe-list">
          {relations.map((relation, index) => {
            const other = getOwn(persons, relation.personId);
            const name = other ? personDisplayName(other) : 'Brak osoby';
            return (
              <li key={index}>
                <span>
                  {name}
                  {relation.label !== '' && ` — ${relation.label}`}
                </span>
                <button type="button" aria-label={`Usuń powiązanie ${name}`} onClick={() => remove(index)}>
                  ✕
                </button>
              </li>
            );
          })}
        </ul>
      )}
      <div className="pe-add">
        <PersonSearchSelect search={search} searchLabel="Szukaj osoby" selectLabel="Osoba" />
        <input
          type="text"
          aria-label="Etykieta"
          placeholder="Etykieta"
          maxLength={MAX_NAME_LENGTH}
          value={label}
          onChange={(event) => setLabel(event.target.value)}
        />
        <button type="button" disabled={!canAdd} onClick={add}>
          Dodaj
        </button>
      </div>
    </FormSection>
  );
}
