// The persons drawer: every person of the card index, searched by name,
// family or phone number, filtered by the case and by family.
import { useEffect, useMemo, useState } from 'react';
import { setPersonFilter, useLibrary } from '../media/libraryStore';
import { personsStore, usePersons } from '../registry/personsStore';
import { openPersonDialog } from '../registry/recordDialogStores';
import { useOpenDocCase } from '../registry/useOpenDocCase';
import { distinctFamilies, filterPersons } from './libraryFilters';
import { LibraryFrame, useCanInsert } from './LibraryFrame';
import { LibraryPersonItem } from './LibraryPersonItem';
import { searchPersons } from './librarySearch';
import { OnlyCaseRow } from './OnlyCaseRow';
import { useCaseUsage } from './useCaseUsage';

export const PERSONS_CASE_TIP = 'Tylko osoby z tych quovr (karty, @, nitki)';

function newPerson(): void {
  // Cancelling the dialog of a fresh record discards it.
  openPersonDialog(personsStore.getState().createPerson(), {});
}

export function PersonsLibrary() {
  const [query, setQuery] = useState('');
  const persons = usePersons((s) => s.persons);
  const filter = useLibrary((s) => s.personFilter);
  const caseId = useOpenDocCase();
  const usage = useCaseUsage(caseId);
  const canInsert = useCanInsert();
  const families = useMemo(() => distinctFamilies(persons), [persons]);
  const chosen = filter.family.toLowerCase();
  const chosenFamily = chosen === '' ? '' : (families.find((family) => family.toLowerCase() === chosen) ?? '');

  useEffect(() => {
    // A family nobody has any more is no choice.
    if (filter.family !== '' && chosenFamily === '') setPersonFilter({ family: '' });
  }, [filter.family, chosenFamily]);

  const effective = caseId === null ? { ...filter, onlyCase: false } : filter;
  const listed = searchPersons(filterPersons(Object.values(persons), effective, usage.persons), query);

  const top = (
    <>
      <button type="button" onClick={newPerson}>
        + Nowa osoba
      </button>
      <div className="lib-filters">
        <OnlyCaseRow
          caseId={caseId}
          onlyCase={filter.onlyCase}
          caseTip={PERSONS_CASE_TIP}
          count={listed.length}
          onChange={(onlyCase) => setPersonFilter({ onlyCase })}
        />
        <select
          aria-label="Rodzina / organizacja"
          value={chosenFamily}
          onChange={(choice) => setPersonFilter({ family: choice.target.value })}
        >
          <option value="">Wszystkie</option>
          {families.map((family) => (
            <option key={family} value={family}>
              {family}
            </option>
          ))}
        </select>
      </div>
    </>
  );

  return (
    <LibraryFrame query={query} onQuery={setQuery} top={top}>
      <ul className="lib-list" aria-label="Osoby">
        {listed.map((person) => (
          <LibraryPersonItem key={person.id} person={person} canInsert={canInsert} />
        ))}
      </ul>
    </LibraryFrame>
  );
}
