// A short fingerprint of a text: its length and two independent 32-bit hashes
// of its UTF-16 code units. Two texts with the same fingerprint are taken as
// equal; texts that differ share one by chance once in about 2^64 pairs of
// the same length. The opening keeps one per record file it read, so that the
// converge pass right after it need not read every file again.

export function textDigest(text: string): string {
  let a = 0x811c9dc5;
  let b = 0x2f3a9c1d;
  for (let i = 0; i < text.length; i += 1) {
    const unit = text.charCodeAt(i);
    a = Math.imul(a ^ unit, 0x01000193);
    b = Math.imul(b ^ unit, 0x5bd1e995);
    b ^= b >>> 15;
  }
  a = Math.imul(a ^ (a >>> 16), 0x85ebca6b);
  a ^= a >>> 13;
  b = Math.imul(b ^ (b >>> 13), 0xc2b2ae35);
  b ^= b >>> 16;
  return `${text.length}:${(a >>> 0).toString(36)}:${(b >>> 0).toString(36)}`;
}
