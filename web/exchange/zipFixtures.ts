// Checks of a written ZIP file for the tests: the system's own unzip and
// zipinfo over a copy in a temporary folder, and the entries' headers.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { outsideProgram } from '../../e2e/support/programs.mjs';

export interface ZipToolReport {
  /** The output of `unzip -t`; it throws when the test fails. */
  test: string;
  /** `zipinfo` lines of the entries: [method, name] in the file's order. */
  entries: { method: string; name: string }[];
}

/** Runs `unzip -t` and `zipinfo` over the bytes. */
export function checkWithZipTools(bytes: Uint8Array): ZipToolReport {
  const dir = mkdtempSync(join(tmpdir(), 'morvenna-zip-'));
  try {
    const path = join(dir, 'archive.zip');
    writeFileSync(path, bytes);
    const test = execFileSync(outsideProgram('unzip'), ['-t', path], { encoding: 'utf8' });
    const listing = execFileSync(outsideProgram('zipinfo'), ['-l', path], { encoding: 'utf8' });
    const entries = listing
      .split('\n')
      .map((line) => line.trim().split(/\s+/))
      // permissions, version, system, size, type, compressed size, method, date, time, name
      .filter((fields) => fields.length >= 10 && /^(stor|def[NXFS])$/.test(fields[6]))
      .map((fields) => ({ method: fields[6], name: fields.slice(9).join(' ') }));
    return { test, entries };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

const u16 = (bytes: Uint8Array, at: number) => bytes[at] | (bytes[at + 1] << 8);

/** The general-purpose flags of each local header, by entry name, in the file's order. */
export function localHeaderFlags(bytes: Uint8Array): { name: string; flags: number; method: number }[] {
  const decoder = new TextDecoder();
  const headers: { name: string; flags: number; method: number }[] = [];
  for (let at = 0; at + 30 <= bytes.length; at += 1) {
    if (bytes[at] !== 0x50 || bytes[at + 1] !== 0x4b || bytes[at + 2] !== 3 || bytes[at + 3] !== 4) continue;
    const nameLength = u16(bytes, at + 26);
    const name = decoder.decode(bytes.subarray(at + 30, at + 30 + nameLength));
    headers.push({ name, flags: u16(bytes, at + 6), method: u16(bytes, at + 8) });
  }
  return headers;
}
