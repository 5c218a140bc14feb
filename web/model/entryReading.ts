// The reading of one stored map, timeline or case event as it enters a store:
// field by field through the record schemas, on a copy made at the first
// change, so a record needing nothing stays the very same object. A field
// whose value its schema refuses is held (see heldParts.ts) and read as a
// safe value; a list field keeps the entries its schema reads and holds the
// others, and a list stored as an object keyed by id is read as its values,
// as the board's entry does with its elements.
import type { z } from 'zod';
import { elementList } from './boardEntry';
import { noHeldParts, type HeldParts } from './heldParts';

export type StoredEntry = Record<string, unknown>;

/** What reads one entry of a list: a record schema, or a reader shaped as one. */
export interface EntryReader {
  safeParse(value: unknown): { success: true; data: unknown } | { success: false };
}

export function isStoredEntry(value: unknown): value is StoredEntry {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** A text field of a record that may be of any shape: the text, or `fallback`. */
export function textOf(value: unknown, fallback = ''): string {
  return typeof value === 'string' ? value : fallback;
}

export class RecordDraft {
  private copy: StoredEntry | null = null;
  readonly held: HeldParts = noHeldParts();
  /** Entries left out, per list field. */
  readonly skipped: Record<string, number> = {};

  constructor(readonly stored: StoredEntry) {}

  get(key: string): unknown {
    return (this.copy ?? this.stored)[key];
  }

  /** Sets the field on the copy; undefined removes it. Nothing is copied for a value already there. */
  set(key: string, value: unknown): void {
    const target = this.copy ?? this.stored;
    if (Object.is(target[key], value) && (value !== undefined || !(key in target))) return;
    this.copy ??= { ...this.stored };
    if (value === undefined) delete this.copy[key];
    else this.copy[key] = value;
  }

  /**
   * The field read through its schema. A value the schema refuses is held and
   * `fallback` read in its place (the field left out when it is undefined);
   * an absent optional field stays absent.
   */
  field(key: string, schema: z.ZodType, fallback: unknown): void {
    const stored = this.stored[key];
    const parsed = schema.safeParse(stored);
    if (parsed.success) {
      this.set(key, parsed.data);
      return;
    }
    this.held.fields[key] = { stored, read: fallback };
    this.set(key, fallback);
  }

  /**
   * The list field through its entries' schema: the entries read, the others
   * held. False, and nothing changed, when the value is neither a list nor an
   * object keyed by id.
   */
  list(key: string, entrySchema: EntryReader): boolean {
    const stored = this.stored[key];
    if (!Array.isArray(stored) && !isStoredEntry(stored)) return false;
    const read: unknown[] = [];
    const held: unknown[] = [];
    for (const entry of elementList(stored)) {
      const parsed = entrySchema.safeParse(entry);
      if (parsed.success) read.push(parsed.data);
      else held.push(entry);
    }
    if (held.length > 0) {
      this.held.lists[key] = held;
      this.skipped[key] = held.length;
    }
    this.set(key, read);
    return true;
  }

  /** The names of the fields held. */
  heldFields(): string[] {
    return Object.keys(this.held.fields);
  }

  result(): StoredEntry {
    return this.copy ?? this.stored;
  }
}
