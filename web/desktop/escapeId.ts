// Record ids become file stems that are safe on every system a storage
// folder may move to: Windows' rules hold everywhere.

export const MAX_STEM_LENGTH = 128;
const HEAD_LENGTH = 64;
const SAFE_ID = /^[a-z0-9_-]{1,128}$/;
const SAFE_CHAR = /^[a-z0-9_-]$/;
const DEVICE_NAME = /^(con|prn|aux|nul|com[1-9]|lpt[1-9])$/;

/** 32-bit FNV-1a over UTF-16 code units. */
function fnv1a(text: string): number {
  let hash = 2166136261;
  for (let i = 0; i < text.length; i += 1) hash = Math.imul(hash ^ text.charCodeAt(i), 16777619) >>> 0;
  return hash;
}

/** 32-bit djb2 (times 33 plus the unit) over UTF-16 code units. */
function djb2(text: string): number {
  let hash = 5381;
  for (let i = 0; i < text.length; i += 1) hash = (hash * 33 + text.charCodeAt(i)) >>> 0;
  return hash;
}

/**
 * The UTF-8 bytes of one code point. A lone surrogate has no UTF-8 form; it
 * gets the three bytes UTF-8's pattern gives its value, so two different
 * lone surrogates never share a stem.
 */
function codePointBytes(point: number): number[] {
  if (point < 0x80) return [point];
  if (point < 0x800) return [0xc0 | (point >> 6), 0x80 | (point & 0x3f)];
  if (point < 0x10000) return [0xe0 | (point >> 12), 0x80 | ((point >> 6) & 0x3f), 0x80 | (point & 0x3f)];
  return [0xf0 | (point >> 18), 0x80 | ((point >> 12) & 0x3f), 0x80 | ((point >> 6) & 0x3f), 0x80 | (point & 0x3f)];
}

function percentBytes(char: string): string {
  return codePointBytes(char.codePointAt(0)!)
    .map((byte) => `%${byte.toString(16).toUpperCase().padStart(2, '0')}`)
    .join('');
}

/** A record id as its file stem: at most 128 characters, unless shortened to 81 with hashes. */
export function escapeId(id: string): string {
  if (id === '') return '%';
  const device = DEVICE_NAME.test(id);
  if (SAFE_ID.test(id) && !device) return id;
  let escaped = '';
  let first = true;
  for (const char of id) {
    escaped += SAFE_CHAR.test(char) && !(first && device) ? char : percentBytes(char);
    first = false;
  }
  if (escaped.length <= MAX_STEM_LENGTH) return escaped;
  const head = escaped.slice(0, HEAD_LENGTH).replace(/%[0-9A-F]?$/, '');
  return `${head}~${fnv1a(id).toString(16)}${djb2(id).toString(16)}`;
}
