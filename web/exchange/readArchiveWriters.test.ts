import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { zipSync } from 'fflate';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { outsideProgram } from '../../e2e/support/programs.mjs';
import { validManifest } from './archiveFixtures';
import { readArchive, type ArchiveContents } from './readArchive';
import { localHeaderFlags } from './zipFixtures';
import { createZipWriter } from './zipWriter';

const MANIFEST = new TextEncoder().encode(JSON.stringify(validManifest()));
const IMAGE = new Uint8Array(5000).map((_, i) => (i * 7) % 256);
const MEDIA = new Uint8Array(70000).map((_, i) => (i * 13) % 256);

async function plain(contents: ArchiveContents) {
  const files: [string, number[]][] = [];
  for (const [name, value] of [...contents.files].sort(([a], [b]) => a.localeCompare(b))) {
    const bytes = value instanceof Blob ? new Uint8Array(await value.arrayBuffer()) : value;
    files.push([name, [...bytes]]);
  }
  return { manifest: contents.manifest, preEvents: contents.preEvents, files };
}

let dir = '';
beforeEach(() => {
  dir = mkdtempSync(join(tmpdir(), 'morvenna-read-'));
});
afterEach(() => {
  rmSync(dir, { recursive: true, force: true });
});

/** The content zipped by the system's `zip` with the given options. */
function systemZip(options: string[]): Blob {
  mkdirSync(join(dir, 'images'));
  mkdirSync(join(dir, 'media'));
  writeFileSync(join(dir, 'manifest.json'), MANIFEST);
  writeFileSync(join(dir, 'images', 'img1.png'), IMAGE);
  writeFileSync(join(dir, 'media', 'md1.mp3'), MEDIA);
  execFileSync(outsideProgram('zip'), ['-q', ...options, 'out.zip', 'media/md1.mp3', 'images/img1.png', 'manifest.json'], { cwd: dir });
  return new Blob([readFileSync(join(dir, 'out.zip'))]);
}

async function streamedZip(): Promise<Blob> {
  const writer = createZipWriter();
  await writer.addStored('media/md1.mp3', new Blob([MEDIA]));
  await writer.addStored('images/img1.png', IMAGE);
  writer.addDeflated('manifest.json', MANIFEST, 6);
  return writer.finish();
}

describe('readArchive over the files of every writer', () => {
  it('reads the same contents from fflate, the streamed writer, zip and zip with ZIP64 fields', async () => {
    const fromFflate = new Blob([
      zipSync({
        'media/md1.mp3': [MEDIA, { level: 0 }],
        'images/img1.png': [IMAGE, { level: 0 }],
        'manifest.json': [MANIFEST, { level: 6 }],
      }) as BlobPart,
    ]);
    const streamed = await streamedZip();
    expect(localHeaderFlags(new Uint8Array(await streamed.arrayBuffer())).some(({ flags }) => (flags & 8) !== 0)).toBe(true);
    const expected = await plain(await readArchive(fromFflate));
    expect(expected.files.map(([name]) => name)).toEqual(['images/img1.png', 'manifest.json', 'media/md1.mp3']);
    expect(await plain(await readArchive(streamed))).toEqual(expected);
    expect(await plain(await readArchive(systemZip([])))).toEqual(expected);
    rmSync(join(dir, 'out.zip'));
    rmSync(join(dir, 'images'), { recursive: true });
    rmSync(join(dir, 'media'), { recursive: true });
    const zip64 = systemZip(['-fz']);
    const listing = execFileSync(outsideProgram('zipinfo'), ['-v', join(dir, 'out.zip')], { encoding: 'utf8' });
    expect(listing).toMatch(/ID 0x0001 \(PKWARE 64-bit sizes\)/);
    expect(await plain(await readArchive(zip64))).toEqual(expected);
  });
});
