// Deterministic numbers in [0, 1) from an id and a fixed seed: every
// random-looking detail of a card comes from here, so a card looks the same
// on every redraw, machine, export and import.

/** 32-bit FNV-1a over the UTF-16 code units, the seed mixed into the offset basis. */
export function fnv1a(text: string, seed = 0): number {
  let h = (2166136261 ^ seed) >>> 0;
  for (let i = 0; i < text.length; i += 1) {
    h ^= text.charCodeAt(i);
    h = Math.imul(h, 16777619);
  }
  return h >>> 0;
}

const TWO_32 = 4294967296;

/** FNV-1a with MurmurHash2's final mix, as a fraction of 2^32. */
export function hashUnit(text: string, seed = 0): number {
  let h = fnv1a(text, seed);
  h ^= h >>> 13;
  h = Math.imul(h, 1540483477);
  h ^= h >>> 15;
  return (h >>> 0) / TWO_32;
}

/** palette[floor(hashUnit(id, seed) × length)]. */
export function pickColor(palette: readonly string[], id: string, seed: number): string {
  return palette[Math.floor(hashUnit(id, seed) * palette.length)];
}
