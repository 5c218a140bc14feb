// The phone numbers of a person, with the other persons who have the same
// number and the thread that joins their cards.
import { insertPhoneCard } from '../insertCards';
import { MAX_NAME_LENGTH, MAX_PHONES } from '../../model/limits';
import { personDisplayName } from '../../model/recordHelpers';
import type { Person, PersonPhone } from '../../model/registryRecords';
import { workspaceStore } from '../../model/workspaceStore';
import { sharedPhones } from '../phoneIndex';
import { personsStore, usePersons } from '../personsStore';
import { openPersonDialog } from '../recordDialogStores';
import { connectPersonsByPhone, PHONE_CONNECT_MESSAGES } from './connectPersonsByPhone';
import { FormSection } from './FormSection';

function withLabel(phone: PersonPhone, label: string): PersonPhone {
  const { label: _old, ...rest } = phone;
  return label === '' ? rest : { ...rest, label };
}

function connect(personId: string, otherId: string, number: string): void {
  const { kind, text } = PHONE_CONNECT_MESSAGES[connectPersonsByPhone(personId, otherId, number)];
  workspaceStore.getState().toast(kind, text);
}

export function PersonPhones({ person }: { person: Person }) {
  const phones = person.phones ?? [];
  const persons = usePersons((s) => s.persons);
  const shared = sharedPhones(persons, person);
  const write = (next: PersonPhone[]) => personsStore.getState().updatePerson(person.id, { phones: next });
  const change = (index: number, phone: PersonPhone) => write(phones.map((old, i) => (i === index ? phone : old)));

  return (
    <FormSection title="Telefony" className="pe-phones">
      {phones.map((phone, index) => {
        const n = index + 1;
        const name = phone.number || String(n);
        return (
          <div key={index} className="pe-phone">
            <input
              type="tel"
              inputMode="tel"
              aria-label={`Numer telefonu ${n}`}
              placeholder="Numer"
              maxLength={MAX_NAME_LENGTH}
              value={phone.number}
              onChange={(event) => change(index, { ...phone, number: event.target.value })}
            />
            <input
              type="text"
              aria-label={`Etykieta numeru ${n}`}
              placeholder="Etykieta (np. prywatny)"
              maxLength={MAX_NAME_LENGTH}
              value={phone.label ?? ''}
              onChange={(event) => change(index, withLabel(phone, event.target.value))}
            />
            <button
              type="button"
              aria-label={`Wstaw numer ${name} na tablicę`}
              title="Wstaw numer na tablicę"
              disabled={phone.number.trim() === ''}
              onClick={() => insertPhoneCard(undefined, phone.number, phone.label)}
            >
              ▦
            </button>
            <button
              type="button"
              aria-label={`Usuń numer ${name}`}
              onClick={() => write(phones.filter((_, i) => i !== index))}
            >
              ✕
            </button>
          </div>
        );
      })}
      <button type="button" disabled={phones.length >= MAX_PHONES} onClick={() => write([...phones, { number: '' }])}>
        + Dodaj numer
      </button>
      {shared.flatMap(({ phone, others }, row) =>
        others.map((other) => {
          const otherName = personDisplayName(other);
          return (
            <p key={`${row}:${other.id}`} className="pe-shared">
              Ten sam numer ({phone.number}):{' '}
              <button type="button" className="pe-jump" onClick={() => openPersonDialog(other.id)}>
                {otherName}
              </button>{' '}
              <button
                type="button"
                aria-label={`Połącz nitką z ${otherName}`}
                onClick={() => connect(person.id, other.id, phone.number)}
              >
                Połącz nitką
              </button>
            </p>
          );
        }),
      )}
    </FormSection>
  );
}
