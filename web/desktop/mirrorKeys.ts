// The folder mirror's name for a record: its table and its id, joined by an
// invisible separator that no table name holds. A settings record is known
// by its `key`. Ids are free text, so keys are only ever used in Maps and Sets.

export const KEY_SEPARATOR = '\u0001';

/** The id a record is filed under: `key` for settings, `id` for every other table. */
export function recordId(table: string, record: unknown): string {
  const fields = record as { id?: unknown; key?: unknown };
  return String(table === 'settings' ? fields.key : fields.id);
}

export function keyOf(table: string, id: string): string {
  return table + KEY_SEPARATOR + id;
}

export function recordKey(table: string, record: unknown): string {
  return keyOf(table, recordId(table, record));
}

/** The table and the id of a key; the id is everything after the first separator. */
export function splitKey(key: string): { table: string; id: string } {
  const at = key.indexOf(KEY_SEPARATOR);
  return at < 0 ? { table: key, id: '' } : { table: key.slice(0, at), id: key.slice(at + 1) };
}
