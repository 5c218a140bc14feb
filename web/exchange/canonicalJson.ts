// Comparing records by content: JSON text with the keys of every object sorted.

function write(value: unknown): string {
  if (value === undefined || value === null) return 'null';
  if (Array.isArray(value)) return `[${value.map(write).join(',')}]`;
  if (typeof value === 'object') {
    const record = value as Record<string, unknown>;
    const keys = Object.keys(record).sort();
    return `{${keys.map((key) => `${JSON.stringify(key)}:${write(record[key])}`).join(',')}}`;
  }
  // Numbers that JSON cannot hold (NaN, infinities) come out as null, like JSON.stringify.
  return JSON.stringify(value) ?? 'null';
}

/** The JSON text of the value with every object's keys sorted and an absent value written as null. */
export function canonicalJson(value: unknown): string {
  return write(value);
}

/** Whether two records hold the same content, whatever their creation and change times. */
export function identicalRecords(a: object, b: object): boolean {
  const { createdAt: _ca, updatedAt: _ua, ...restA } = a as Record<string, unknown>;
  const { createdAt: _cb, updatedAt: _ub, ...restB } = b as Record<string, unknown>;
  return canonicalJson(restA) === canonicalJson(restB);
}
