// Renames of persons and places reach the texts that mention them 800 ms after
// the last change of any name, or at once when a person or place dialog
// closes or switches, or when every store is flushed.
import { withoutActivity } from '../../model/activityRecording';
import { getOwn, personDisplayName } from '../../model/recordHelpers';
import type { Person, Place } from '../../model/registryRecords';
import { workspaceStore } from '../../model/workspaceStore';
import { personsStore } from '../personsStore';
import { placesStore } from '../placesStore';
import { MENTION_TRIGGERS, type MentionKind } from './mentionGrammar';
import { personRenameName, placeMentionName } from './mentionNames';
import { followMentionDialogs } from './mentionDialogs';
import { mentionRewriters, rewriteBoardMentions, type MentionWorkspace } from './mentionRewrite';

export const RENAME_DEBOUNCE_MS = 800;

export interface PendingRename {
  kind: MentionKind;
  id: string;
  oldName: string;
}

interface Watched<S> {
  getState(): S;
  subscribe(listener: (state: S, previous: S) => void): () => void;
}

export interface MentionRenameStores {
  workspace: MentionWorkspace;
  persons: Watched<{ persons: Record<string, Person> }>;
  places: Watched<{ places: Record<string, Place> }>;
}

export interface MentionRenames {
  collectRenames<T>(
    kind: MentionKind,
    next: Readonly<Record<string, T>>,
    previous: Readonly<Record<string, T>>,
    nameOf: (record: T) => string,
  ): void;
  flushMentionRenames(): void;
  propagateRename(kind: MentionKind, id: string, oldName: string, newName: string): void;
  currentMentionName(kind: MentionKind, id: string): string;
  startMentionRenames(): () => void;
}

export function createMentionRenames(stores: MentionRenameStores): MentionRenames {
  const pending = new Map<string, PendingRename>();
  let timer: ReturnType<typeof setTimeout> | null = null;

  const cancelTimer = (): void => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
  };

  const exists = (kind: MentionKind, id: string): boolean =>
    kind === 'person'
      ? getOwn(stores.persons.getState().persons, id) !== undefined
      : getOwn(stores.places.getState().places, id) !== undefined;

  const currentMentionName = (kind: MentionKind, id: string): string => {
    if (kind === 'person') {
      const person = getOwn(stores.persons.getState().persons, id);
      return person ? personRenameName(person) : '';
    }
    const place = getOwn(stores.places.getState().places, id);
    return place ? placeMentionName(place) : '';
  };

  const otherNames = (kind: MentionKind, id: string): string[] =>
    kind === 'person'
      ? Object.values(stores.persons.getState().persons)
          .filter((person) => person.id !== id)
          .map(personDisplayName)
      : Object.values(stores.places.getState().places)
          .filter((place) => place.id !== id)
          .map(placeMentionName)
          .filter((name) => name !== '');

  const propagateRename = (kind: MentionKind, id: string, oldName: string, newName: string): void => {
    if (oldName === newName || oldName === '' || newName === '') return;
    const rename = { kind, id, trigger: MENTION_TRIGGERS[kind], oldName, newName, otherNames: otherNames(kind, id) };
    // What follows from a rename is no change of the user's own.
    withoutActivity(() => {
      rewriteBoardMentions(stores.workspace, rename);
      for (const rewrite of mentionRewriters()) rewrite(rename);
    });
  };

  const flushMentionRenames = (): void => {
    cancelTimer();
    for (const [key, rename] of [...pending]) {
      const current = currentMentionName(rename.kind, rename.id);
      // A blank name waits until the record is named again or deleted.
      if (current === '' && exists(rename.kind, rename.id)) continue;
      pending.delete(key);
      if (current !== '' && current !== rename.oldName) {
        propagateRename(rename.kind, rename.id, rename.oldName, current);
      }
    }
  };

  const collectRenames: MentionRenames['collectRenames'] = (kind, next, previous, nameOf) => {
    if (next === previous) return;
    let noted = false;
    for (const [id, record] of Object.entries(next)) {
      const before = getOwn(previous, id);
      if (before === undefined || before === record) continue;
      const oldName = nameOf(before);
      if (oldName === nameOf(record)) continue;
      noted = true;
      const key = `${kind}:${id}`;
      // The name from before the first change is kept, however many follow.
      if (!pending.has(key) && oldName !== '') pending.set(key, { kind, id, oldName });
    }
    if (!noted) return;
    cancelTimer();
    timer = setTimeout(flushMentionRenames, RENAME_DEBOUNCE_MS);
  };

  const startMentionRenames = (): (() => void) => {
    const stops = [
      stores.persons.subscribe((state, previous) =>
        collectRenames('person', state.persons, previous.persons, personRenameName),
      ),
      stores.places.subscribe((state, previous) =>
        collectRenames('place', state.places, previous.places, placeMentionName),
      ),
      followMentionDialogs(flushMentionRenames),
    ];
    return () => {
      stops.forEach((stop) => stop());
      cancelTimer();
      pending.clear();
    };
  };

  return { collectRenames, flushMentionRenames, propagateRename, currentMentionName, startMentionRenames };
}

const pageRenames = createMentionRenames({ workspace: workspaceStore, persons: personsStore, places: placesStore });

export const {
  collectRenames,
  flushMentionRenames,
  propagateRename,
  currentMentionName,
  startMentionRenames,
} = pageRenames;
