// What a reader could not read of a stored map, timeline or case event and
// keeps aside instead of handing it on: the fields whose stored value is
// replaced in memory by a readable one, and the list entries (shapes, items,
// categories) left out of the record the page uses. Both go back into the
// record when it is written, so a change the user makes to the rest of the
// document never costs what the page could not read. A field the user has
// changed since (its value is no longer the one read in its place) is
// written as the user left it.
import { getOwn } from './recordHelpers';

export interface HeldParts {
  /** Per field: the value stored and the value the page reads in its place. */
  fields: Record<string, { stored: unknown; read: unknown }>;
  /** Per list field: the stored entries left out of the list, written back after its entries. */
  lists: Record<string, unknown[]>;
}

export function noHeldParts(): HeldParts {
  return { fields: {}, lists: {} };
}

export function holdsAnything(held: HeldParts): boolean {
  return Object.keys(held.fields).length > 0 || Object.values(held.lists).some((entries) => entries.length > 0);
}

/** The record as it is written: with the held fields and entries back in their places. */
export function withHeldParts<T extends object>(record: T, held: HeldParts): T {
  const out = { ...record } as Record<string, unknown>;
  for (const [key, { stored, read }] of Object.entries(held.fields)) {
    if (Object.is(out[key], read)) out[key] = stored;
  }
  for (const [key, entries] of Object.entries(held.lists)) {
    const list = out[key];
    if (entries.length > 0 && Array.isArray(list)) out[key] = [...(list as unknown[]), ...entries];
  }
  return out as T;
}

/** The held parts of a store's records, by record id. */
export interface HeldRecords {
  set(id: string, held: HeldParts | null): void;
  forget(id: string): void;
  /** The record as it is written. */
  restore<T extends { id: string }>(record: T): T;
}

export function createHeldRecords(): HeldRecords {
  let byId: Record<string, HeldParts> = {};
  return {
    set(id, held) {
      if (held === null || !holdsAnything(held)) {
        if (getOwn(byId, id)) byId = withoutId(byId, id);
        return;
      }
      byId = { ...byId, [id]: held };
    },
    forget(id) {
      if (getOwn(byId, id)) byId = withoutId(byId, id);
    },
    restore(record) {
      const held = getOwn(byId, record.id);
      return held ? withHeldParts(record, held) : record;
    },
  };
}

function withoutId(records: Record<string, HeldParts>, id: string): Record<string, HeldParts> {
  const copy = { ...records };
  delete copy[id];
  return copy;
}
