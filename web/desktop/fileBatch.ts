// Several files in one request to the host.
//
// The answer of read_files: one entry per path, in the order sent: a kind byte (0 the file's bytes, 1
// an error text, 2 a file to read on its own), a little-endian 32-bit length
// and that many bytes. The answer is checked whole before any entry is used.
//
// The body of write_files: per file, in the order they are written, the
// path's length, the path (UTF-8), the bytes' length and the bytes, each
// length little-endian in 32 bits.

/** What one path of a several-file read came back as. */
export type FileRead =
  | { kind: 'bytes'; bytes: Uint8Array }
  | { kind: 'error'; error: string }
  /** Too large to share an answer: the caller reads it alone. */
  | { kind: 'alone'; reason: string };

export const BATCH_ANSWER_ERROR = 'Program odpowiedział na odczyt kilku plików danymi w nieoczekiwanej postaci.';

/** One file of a several-file write: its path and its bytes, or a text written as UTF-8. */
export interface FileWrite {
  path: string;
  data: string | Uint8Array;
}

const KINDS = ['bytes', 'error', 'alone'] as const;
const decoder = new TextDecoder('utf-8');
const encoder = new TextEncoder();

/** The entries of an answer to `count` paths; throws BATCH_ANSWER_ERROR for anything else. */
export function parseFileBatch(answer: Uint8Array, count: number): FileRead[] {
  const view = new DataView(answer.buffer, answer.byteOffset, answer.byteLength);
  const reads: FileRead[] = [];
  let at = 0;
  while (at < answer.byteLength) {
    if (answer.byteLength - at < 5) throw new Error(BATCH_ANSWER_ERROR);
    const kind = KINDS[answer[at]];
    const length = view.getUint32(at + 1, true);
    const start = at + 5;
    if (kind === undefined || answer.byteLength - start < length) throw new Error(BATCH_ANSWER_ERROR);
    const content = answer.subarray(start, start + length);
    if (kind === 'bytes') reads.push({ kind, bytes: content });
    else if (kind === 'error') reads.push({ kind, error: decoder.decode(content) });
    else reads.push({ kind, reason: decoder.decode(content) });
    at = start + length;
  }
  if (reads.length !== count) throw new Error(BATCH_ANSWER_ERROR);
  return reads;
}

/** The body of a write_files request. */
export function encodeWriteBatch(files: readonly FileWrite[]): Uint8Array {
  const parts = files.map(({ path, data }) => [encoder.encode(path), typeof data === 'string' ? encoder.encode(data) : data]);
  const body = new Uint8Array(parts.reduce((sum, [path, bytes]) => sum + 8 + path.length + bytes.length, 0));
  const view = new DataView(body.buffer);
  let at = 0;
  for (const part of parts) {
    for (const bytes of part) {
      view.setUint32(at, bytes.length, true);
      body.set(bytes, at + 4);
      at += 4 + bytes.length;
    }
  }
  return body;
}
