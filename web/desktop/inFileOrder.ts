// A validated record keeps the key order of the file it came from. The
// schemas rebuild objects in their own order (an element's `kind` first, for
// one), so without this a file read and written back unchanged would differ
// in text, and the mirror's start-up comparison would rewrite it.

function isPlainObject(value: unknown): value is Record<string, unknown> {
  if (typeof value !== 'object' || value === null) return false;
  const prototype = Object.getPrototypeOf(value);
  return prototype === Object.prototype || prototype === null;
}

const own = (object: object, key: string) => Object.prototype.hasOwnProperty.call(object, key);

/**
 * The value with the keys of every object in the order they have in `file`
 * (the parsed file), keys the file lacks last; values are untouched. Parts
 * already in order are the same objects.
 */
export function inFileOrder<T>(value: T, file: unknown): T {
  if (Array.isArray(value)) return (Array.isArray(file) ? arrayInFileOrder(value, file) : value) as T;
  if (!isPlainObject(value) || !isPlainObject(file)) return value;
  return objectInFileOrder(value, file) as T;
}

// Plain loops and no copies while everything is in order: every record of a
// folder passes here when it is opened.

function arrayInFileOrder(value: unknown[], file: unknown[]): unknown[] {
  let items: unknown[] | null = null;
  for (let index = 0; index < value.length; index += 1) {
    const item = value[index];
    const ordered = typeof item === 'object' && item !== null ? inFileOrder(item, file[index]) : item;
    if (items === null && ordered !== item) items = value.slice(0, index);
    if (items !== null) items.push(ordered);
  }
  return items ?? value;
}

/**
 * Whether the keys the value shares with the file come first, in the file's
 * order: the rest are then exactly the keys the file lacks.
 */
function fileKeysFirst(keys: readonly string[], fileKeys: readonly string[], value: object): boolean {
  let at = 0;
  for (let index = 0; index < fileKeys.length; index += 1) {
    const key = fileKeys[index];
    if (!own(value, key)) continue;
    if (keys[at] !== key) return false;
    at += 1;
  }
  return true;
}

function objectInFileOrder(value: Record<string, unknown>, file: Record<string, unknown>): Record<string, unknown> {
  const keys = Object.keys(value);
  const fileKeys = Object.keys(file);
  // Most often both have the very same keys.
  let inOrder = keys.length === fileKeys.length;
  for (let index = 0; index < keys.length && inOrder; index += 1) inOrder = keys[index] === fileKeys[index];
  if (!inOrder) inOrder = fileKeysFirst(keys, fileKeys, value);
  let changed: Map<string, unknown> | null = null;
  for (let index = 0; index < keys.length; index += 1) {
    const key = keys[index];
    const child = value[key];
    if (typeof child !== 'object' || child === null) continue;
    const ordered = inFileOrder(child, file[key]);
    if (ordered !== child) (changed ??= new Map()).set(key, ordered);
  }
  if (inOrder && changed === null) return value;
  const out: Record<string, unknown> = {};
  const put = (key: string) => {
    const child = changed?.has(key) ? changed.get(key) : value[key];
    // A key "__proto__" from JSON is an own property, never the prototype.
    if (key === '__proto__') Object.defineProperty(out, key, { value: child, enumerable: true, writable: true, configurable: true });
    else out[key] = child;
  };
  for (let index = 0; index < fileKeys.length; index += 1) if (own(value, fileKeys[index])) put(fileKeys[index]);
  for (let index = 0; index < keys.length; index += 1) if (!own(file, keys[index])) put(keys[index]);
  return out;
}
