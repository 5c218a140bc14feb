// A phone card's number and label, the persons who own the number, and the
// row that gives the number to another person.
import { useElementPatch } from '../livePatch';
import { personsWithPhone } from '../../registry/phoneIndex';
import type { PhoneElement } from '../../model/boardRecords';
import { MAX_NAME_LENGTH } from '../../model/limits';
import { personDisplayName } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import { PersonSearchSelect, usePersonSearch } from '../../registry/fields/PersonSearchSelect';
import { usePersons } from '../../registry/personsStore';
import { openPersonDialog } from '../../registry/recordDialogStores';
import { assignCandidates, assignPhone, PHONE_LIMIT_MESSAGE } from './phoneAssign';

export function PhoneCardProps({ element }: { element: PhoneElement }) {
  const live = useElementPatch(element.id);
  const persons = usePersons((s) => s.persons);
  const owners = personsWithPhone(persons, element.number);
  const search = usePersonSearch((query) =>
    assignCandidates(persons, element.number, query).map((person) => ({ id: person.id, name: personDisplayName(person) })),
  );
  const selected = search.selected;
  const endLive = () => live.endLive();

  const assign = () => {
    if (selected === '' || element.number.trim() === '') return;
    const outcome = assignPhone(selected, element.number, element.label);
    if (outcome === 'limit') {
      workspaceStore.getState().toast('error', PHONE_LIMIT_MESSAGE);
      return;
    }
    search.setQuery('');
  };

  return (
    <>
      <label>
        Numer
        <input
          type="tel"
          inputMode="tel"
          maxLength={MAX_NAME_LENGTH}
          value={element.number}
          onChange={(event) => live.patch({ number: event.target.value }, true)}
          onBlur={endLive}
        />
      </label>
      <label>
        Etykieta
        <input
          type="text"
          maxLength={MAX_NAME_LENGTH}
          value={element.label ?? ''}
          onChange={(event) => live.patch({ label: event.target.value === '' ? undefined : event.target.value }, true)}
          onBlur={endLive}
        />
      </label>
      <section className="phone-owners" aria-label="Właściciele numeru">
        {owners.length === 0 ? (
          <p className="props-hint">Numer nie należy do żadnej osoby z kartoteki.</p>
        ) : (
          owners.map(({ person }) => (
            <button key={person.id} type="button" className="link-button" onClick={() => openPersonDialog(person.id)}>
              {personDisplayName(person)}
            </button>
          ))
        )}
      </section>
      <div className="pe-add">
        <PersonSearchSelect search={search} searchLabel="Szukaj osoby do przypisania" selectLabel="Osoba do przypisania" />
        <button type="button" disabled={selected === '' || element.number.trim() === ''} onClick={assign}>
          Przypisz do osoby
        </button>
      </div>
    </>
  );
}
