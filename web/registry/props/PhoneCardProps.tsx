// A phone card's number and label, the persons who own the number, and the
// row that gives the number to another person.
import { useState } from 'react';
import { useElementPatch } from '../../board/livePatch';
import { personsWithPhone } from '../../library/phoneIndex';
import type { PhoneElement } from '../../model/boardRecords';
import { MAX_NAME_LENGTH } from '../../model/limits';
import { personDisplayName } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import { usePersons } from '../personsStore';
import { openPersonDialog } from '../recordDialogStores';
import { assignCandidates, assignPhone, PHONE_LIMIT_MESSAGE } from './phoneAssign';

export function PhoneCardProps({ element }: { element: PhoneElement }) {
  const live = useElementPatch(element.id);
  const persons = usePersons((s) => s.persons);
  const [query, setQuery] = useState('');
  const [chosen, setChosen] = useState('');
  const owners = personsWithPhone(persons, element.number);
  const candidates = assignCandidates(persons, element.number, query);
  // The chosen person stays chosen while listed; else the first one is.
  const selected = candidates.some((person) => person.id === chosen) ? chosen : (candidates[0]?.id ?? '');
  const endLive = () => live.endLive();

  const assign = () => {
    if (selected === '' || element.number.trim() === '') return;
    const outcome = assignPhone(selected, element.number, element.label);
    if (outcome === 'limit') {
      workspaceStore.getState().toast('error', PHONE_LIMIT_MESSAGE);
      return;
    }
    setQuery('');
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
        <input
          type="search"
          placeholder="Szukaj osoby…"
          aria-label="Szukaj osoby do przypisania"
          value={query}
          onChange={(event) => setQuery(event.target.value)}
        />
        <select aria-label="Osoba do przypisania" value={selected} onChange={(event) => setChosen(event.target.value)}>
          {candidates.map((person) => (
            <option key={person.id} value={person.id}>
              {personDisplayName(person)}
            </option>
          ))}
        </select>
        <button type="button" disabled={selected === '' || element.number.trim() === ''} onClick={assign}>
          Przypisz do osoby
        </button>
      </div>
    </>
  );
}
