// In development builds and tests, records entering a store are frozen, so a
// stray mutation throws at once instead of silently breaking undo and saves.
// Already frozen parts (the shared, unchanged elements) are skipped.

const isDevelopment = import.meta.env?.DEV === true;

function isPlainContainer(value: unknown): value is object {
  if (value === null || typeof value !== 'object') return false;
  const prototype = Object.getPrototypeOf(value);
  return Array.isArray(value) || prototype === Object.prototype || prototype === null;
}

function freezeDeep(value: unknown): void {
  if (!isPlainContainer(value) || Object.isFrozen(value)) return;
  Object.freeze(value);
  for (const child of Object.values(value)) freezeDeep(child);
}

export function devFreeze<T>(value: T): T {
  if (isDevelopment) freezeDeep(value);
  return value;
}
