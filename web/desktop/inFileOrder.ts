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
  if (Array.isArray(value)) {
    if (!Array.isArray(file)) return value;
    let changed = false;
    const items = value.map((item, index) => {
      const ordered = inFileOrder(item, file[index]);
      if (ordered !== item) changed = true;
      return ordered;
    });
    return (changed ? items : value) as T;
  }
  if (!isPlainObject(value) || !isPlainObject(file)) return value;
  const keys = Object.keys(value);
  const order = [...Object.keys(file).filter((key) => own(value, key)), ...keys.filter((key) => !own(file, key))];
  let changed = order.some((key, index) => key !== keys[index]);
  const values = order.map((key) => {
    const ordered = inFileOrder(value[key], file[key]);
    if (ordered !== value[key]) changed = true;
    return ordered;
  });
  if (!changed) return value;
  const out: Record<string, unknown> = {};
  // A key "__proto__" from JSON is an own property, never the prototype.
  order.forEach((key, index) => Object.defineProperty(out, key, { value: values[index], enumerable: true, writable: true, configurable: true }));
  return out as T;
}
