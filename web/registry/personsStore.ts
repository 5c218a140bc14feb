// The card index: persons shared by every case.
import { createStore, type StoreApi } from 'zustand/vanilla';
import type { Person } from '../model/registryRecords';
import { newPerson } from '../model/recordFactories';
import { getOwn, personDisplayName } from '../model/recordHelpers';
import { dbDeletePerson, dbLoadPersons, dbPutPerson } from '../model/persistence';
import { recordActivity } from '../model/activityRecording';
import { describePersonAdded, describePersonChange, describePersonDeleted } from '../model/activityRecords';
import { setActivityNameResolver } from '../model/activityNames';
import { registerDataStore } from '../model/dataStores';
import { registerStartupLoad } from '../model/startup';
import { createRecordStoreCore, selectorHook, withoutKey, type RecordPersistence } from './registryStoreKit';
import { reportSaveError } from './reportSaveError';

export interface PersonsState {
  ready: boolean;
  persons: Record<string, Person>;
  init(): Promise<void>;
  createPerson(patch?: Partial<Person>): string;
  updatePerson(id: string, patch: Partial<Person>): void;
  deletePerson(id: string): void;
  /** Records already written to the database (an archive's) join the store; nothing is scheduled. */
  importRecords(records: readonly Person[]): void;
  flush(): Promise<void>;
}

export type PersonsStore = StoreApi<PersonsState>;

export type PersonsPersistence = RecordPersistence<Person>;

export const personsDatabase: PersonsPersistence = { load: dbLoadPersons, put: dbPutPerson, remove: dbDeletePerson };

export function createPersonsStore(
  persistence: PersonsPersistence = personsDatabase,
  reportError: (error: unknown) => void = reportSaveError,
): PersonsStore {
  return createStore<PersonsState>()((set, get) => {
    const core = createRecordStoreCore('person', 'persons', set, get, persistence, reportError);
    const schedule = core.schedule;

    return {
      ready: false,
      persons: {},
      init: core.init,

      createPerson(patch = {}) {
        const person = newPerson(patch);
        core.put(person);
        schedule(person.id);
        recordActivity(() => describePersonAdded(personDisplayName(person), person.id));
        return person.id;
      },

      updatePerson(id, patch) {
        const change = core.update(id, patch);
        if (change) recordActivity(() => describePersonChange(change.old, change.next, personDisplayName));
      },

      deletePerson(id) {
        const old = getOwn(get().persons, id);
        if (!old) return;
        const now = Date.now();
        const persons = withoutKey(get().persons, id);
        const touched: string[] = [];
        for (const other of Object.values(persons)) {
          if (!other.relations.some((r) => r.personId === id)) continue;
          persons[other.id] = { ...other, relations: other.relations.filter((r) => r.personId !== id), updatedAt: now };
          touched.push(other.id);
        }
        set({ persons });
        touched.forEach(schedule);
        persistence.remove(id).catch(reportError);
        recordActivity(() => describePersonDeleted(personDisplayName(old)));
      },

      importRecords: core.importRecords,
      flush: core.flush,
    };
  });
}

export const personsStore = createPersonsStore();
export const usePersons = selectorHook(personsStore);

/** Hands the persons' load, flush and activity names to the page. */
export function installPersonsStore(): () => void {
  const uninstallers = [
    registerStartupLoad('persons', personsStore),
    registerDataStore('persons', { flush: () => personsStore.getState().flush() }),
    setActivityNameResolver('person', (id) => {
      const person = getOwn(personsStore.getState().persons, id);
      return person ? personDisplayName(person) : undefined;
    }),
  ];
  return () => uninstallers.forEach((uninstall) => uninstall());
}
