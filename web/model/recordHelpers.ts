// Small helpers used everywhere: ids, guarded lookup, display names, time clamp.
import { MAX_TIME, MIN_TIME } from './limits';
import type { Person } from './registryRecords';

/** A fresh random version-4 UUID in canonical lower-case form. */
export function newId(): string {
  return crypto.randomUUID();
}

/**
 * Looks a record up by an id that came from data. Only own properties count,
 * so an id such as "constructor" or "__proto__" finds nothing.
 */
export function getOwn<T>(records: Readonly<Record<string, T>>, key: string | null | undefined): T | undefined {
  if (key === null || key === undefined) return undefined;
  return Object.prototype.hasOwnProperty.call(records, key) ? records[key] : undefined;
}

export function personDisplayName(person: Pick<Person, 'firstName' | 'lastName'>): string {
  const name = [person.firstName.trim(), person.lastName.trim()].filter((part) => part !== '').join(' ');
  return name === '' ? 'Bez nazwy' : name;
}

export function clampTime(time: number): number {
  return Math.min(MAX_TIME, Math.max(MIN_TIME, time));
}
