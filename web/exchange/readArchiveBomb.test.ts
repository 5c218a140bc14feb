import { once } from 'node:events';
import { closeSync, mkdtempSync, openAsBlob, openSync, rmSync, ftruncateSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createDeflateRaw } from 'node:zlib';
import { describe, expect, it } from 'vitest';
import { validManifest, withValue } from './archiveFixtures';
import { crc32Continue } from './crc32';
import { ImportError, NOT_AN_ARCHIVE_MESSAGE, TOO_LARGE_MESSAGE } from './importError';
import { deflatedEntry, rawZip } from './rawZipFixtures';
import { readArchive } from './readArchive';

const MIB = 1048576;

/** 1 GiB of zero bytes deflated, made a MiB at a time, and the CRC-32 of the whole. */
async function gibOfZeros(): Promise<{ data: Uint8Array; crc: number }> {
  const deflater = createDeflateRaw({ level: 9 });
  const chunks: Buffer[] = [];
  deflater.on('data', (chunk: Buffer) => chunks.push(chunk));
  const zeros = Buffer.alloc(MIB);
  let crc = 0;
  for (let n = 0; n < 1024; n += 1) {
    crc = crc32Continue(crc, zeros);
    if (!deflater.write(zeros)) await once(deflater, 'drain');
  }
  deflater.end();
  await once(deflater, 'end');
  return { data: new Uint8Array(Buffer.concat(chunks)), crc };
}

async function messageOf(reading: Promise<unknown>): Promise<string> {
  const error = await reading.then(
    () => null,
    (caught: unknown) => caught,
  );
  expect(error).toBeInstanceOf(ImportError);
  return (error as Error).message;
}

describe('readArchive against files that lie', () => {
  it('stops an image declared at 1 KiB that inflates to 1 GiB, with little memory', async () => {
    const bomb = await gibOfZeros();
    const manifest = withValue(validManifest(), ['data', 'media'], []);
    const file = rawZip([
      { name: 'images/img1.png', data: bomb.data, method: 8, crc: bomb.crc, size: 1024 },
      deflatedEntry('manifest.json', new TextEncoder().encode(JSON.stringify(manifest))),
    ]);
    const before = process.memoryUsage().rss;
    let peak = before;
    const sampler = setInterval(() => {
      peak = Math.max(peak, process.memoryUsage().rss);
    }, 1);
    try {
      const message = await messageOf(readArchive(file));
      peak = Math.max(peak, process.memoryUsage().rss);
      expect(message).toBe(NOT_AN_ARCHIVE_MESSAGE);
    } finally {
      clearInterval(sampler);
    }
    expect(peak - before).toBeLessThan(64 * MIB);
  });

  it('refuses a sparse file of 2048 MiB and one byte without reading it', async () => {
    const dir = mkdtempSync(join(tmpdir(), 'morvenna-sparse-'));
    try {
      const path = join(dir, 'duzy.zip');
      const fd = openSync(path, 'w');
      ftruncateSync(fd, 2048 * MIB + 1);
      closeSync(fd);
      const file = await openAsBlob(path);
      let sliced = false;
      const slice = file.slice.bind(file);
      file.slice = (...args: Parameters<Blob['slice']>) => {
        sliced = true;
        return slice(...args);
      };
      expect(await messageOf(readArchive(file))).toBe(TOO_LARGE_MESSAGE);
      expect(sliced).toBe(false);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });
});
