import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  BYTES_PER_WRITE,
  FILES_PER_WRITE,
  parentDir,
  renameRetryDelay,
  toldOfTarget,
  writeAtomic,
  writeAtomicMany,
  writeChunked,
  WRITE_REQUESTS_IN_FLIGHT,
} from './atomicWrite';
import type { FileWrite } from './folderFs';
import { ensureDir, forgetFolder } from './madeFolders';
import { MemoryFolderFs, plainTmp, tmpOf } from './memoryFolderFs';
import { removeIfPresent } from './moveFile';

const KIB = 1024;
let fs: MemoryFolderFs;

beforeEach(() => {
  fs = new MemoryFolderFs('/dane');
});

afterEach(() => {
  vi.useRealTimers();
});

/** Runs the operation to its end, skipping the pauses between rename attempts. */
async function settled<T>(operation: Promise<T>): Promise<{ value?: T; failure?: unknown }> {
  vi.useFakeTimers();
  const result = operation.then(
    (value) => ({ value }),
    (failure: unknown) => ({ failure }),
  );
  await vi.runAllTimersAsync();
  return result;
}

const tmpFiles = () => [...fs.files.keys()].filter((path) => path.endsWith('.tmp'));

describe('parentDir and ensureDir', () => {
  it.each([
    ['/dane/a/b.json', '/dane/a'],
    ['/b.json', ''],
    ['b.json', ''],
    ['C:\\Dane/quovra/x.json', 'C:\\Dane/quovra'],
  ])('parentDir(%j) = %j', (path, folder) => {
    expect(parentDir(path)).toBe(folder);
  });

  it('makes each folder once per adapter object', async () => {
    await ensureDir(fs, '/dane/a/b');
    await ensureDir(fs, '/dane/a/b');
    await ensureDir(fs, '');
    expect(fs.calls.filter((call) => call.op === 'mkdir')).toEqual([{ op: 'mkdir', path: '/dane/a/b' }]);
    const other = new MemoryFolderFs('/dane');
    await ensureDir(other, '/dane/a/b');
    expect(other.calls).toEqual([{ op: 'mkdir', path: '/dane/a/b' }]);
  });

  it('forgets a folder and every folder under it, and no other, as made', async () => {
    for (const folder of ['/dane/a', '/dane/a/b', '/dane/ab', '/dane/c']) await ensureDir(fs, folder);
    forgetFolder(fs, '/dane/a');
    forgetFolder(new MemoryFolderFs(), '/dane/c');
    fs.calls.length = 0;
    for (const folder of ['/dane/a', '/dane/a/b', '/dane/ab', '/dane/c']) await ensureDir(fs, folder);
    expect(fs.calls.map((call) => call.path)).toEqual(['/dane/a', '/dane/a/b']);
  });

  it('waits 50 to 150 ms before another rename attempt', () => {
    expect(renameRetryDelay(() => 0)).toBe(50);
    expect(renameRetryDelay(() => 0.5)).toBe(100);
    expect(renameRetryDelay(() => 0.999999)).toBeCloseTo(150, 3);
  });
});

describe('writeAtomic', () => {
  it('writes text through a temporary file, making the folder, and replaces an old file', async () => {
    fs.putText('/dane/quovra/a.json', 'stare');
    await writeAtomic(fs, '/dane/quovra/a.json', 'Zażółć');
    expect(fs.text('/dane/quovra/a.json')).toBe('Zażółć');
    const [made, written, renamed] = fs.calls;
    expect(fs.calls).toHaveLength(3);
    expect(made).toEqual({ op: 'mkdir', path: '/dane/quovra' });
    expect(written.op).toBe('writeText');
    expect(written.path).toMatch(tmpOf('/dane/quovra/a.json'));
    expect(renamed).toEqual({ op: 'rename', path: written.path });
    await writeAtomic(fs, '/dane/quovra/b.png', new Uint8Array([0, 10, 255]));
    expect([...fs.files.get('/dane/quovra/b.png')!]).toEqual([0, 10, 255]);
    expect(tmpFiles()).toEqual([]);
  });

  it('lets two writers of one file finish at once, the later rename holding its content', async () => {
    const { failure } = await settled(Promise.all([writeAtomic(fs, '/dane/a.json', 'pierwszy'), writeAtomic(fs, '/dane/a.json', 'drugi')]));
    expect(failure).toBeUndefined();
    expect(['pierwszy', 'drugi']).toContain(fs.text('/dane/a.json'));
    expect(tmpFiles()).toEqual([]);
  });

  it('makes the folder again when it was deleted after it was first made', async () => {
    await writeAtomic(fs, '/dane/zdjecia/a.json', '1');
    await fs.remove('/dane/zdjecia', { recursive: true });
    await writeAtomic(fs, '/dane/zdjecia/a.json', '2');
    expect(fs.text('/dane/zdjecia/a.json')).toBe('2');
  });

  it.each<[string, (fs: MemoryFolderFs) => void, string]>([
    ['a failing write', (fs) => fs.fail('writeText', { error: 'dysk pełny' }), 'dysk pełny'],
    ['three failing renames', (fs) => fs.fail('rename', { times: 3, error: 'plik zajęty' }), 'plik zajęty'],
    ['a failing folder', (fs) => fs.fail('mkdir', { error: 'brak dostępu' }), 'brak dostępu'],
  ])('%s leaves no temporary file and the old content', async (_name, breakFs, message) => {
    fs.putText('/dane/a.json', 'stare');
    breakFs(fs);
    const { failure } = await settled(writeAtomic(fs, '/dane/a.json', 'nowe'));
    expect(failure).toBe(message);
    expect(fs.text('/dane/a.json')).toBe('stare');
    expect(tmpFiles()).toEqual([]);
  });

  it('passes the first of three rename failures', async () => {
    let attempt = 0;
    const rename = fs.rename.bind(fs);
    fs.rename = async (from, to) => {
      attempt += 1;
      if (attempt <= 3) throw `próba ${attempt}`;
      return rename(from, to);
    };
    const { failure } = await settled(writeAtomic(fs, '/dane/a.json', 'x'));
    expect(failure).toBe('próba 1');
    expect(attempt).toBe(3);
  });

  it('completes when the rename fails twice and then succeeds', async () => {
    fs.fail('rename', { times: 2 });
    const { failure } = await settled(writeAtomic(fs, '/dane/a.json', 'x'));
    expect(failure).toBeUndefined();
    expect(fs.text('/dane/a.json')).toBe('x');
    expect(fs.calls.filter((call) => call.op === 'rename')).toHaveLength(3);
  });

  it('writes once more after re-making a vanished folder, and fails with the first failure when that fails too', async () => {
    await writeAtomic(fs, '/dane/osie/a.json', '1');
    await fs.remove('/dane/osie', { recursive: true });
    fs.fail('writeText', { path: tmpOf('/dane/osie/a.json'), times: 1, error: 'pierwszy' });
    fs.fail('writeText', { path: tmpOf('/dane/osie/a.json'), times: 1, error: 'drugi' });
    await expect(writeAtomic(fs, '/dane/osie/a.json', '2')).rejects.toBe('pierwszy');
    expect(tmpFiles()).toEqual([]);
  });

  it('does not retry when the folder still exists or its existence cannot be told', async () => {
    fs.fail('writeText', { times: 1, error: 'odmowa' });
    await expect(writeAtomic(fs, '/dane/a.json', 'x')).rejects.toBe('odmowa');
    fs.fail('writeText', { times: 1, error: 'odmowa' });
    fs.fail('exists', { times: 1 });
    await expect(writeAtomic(fs, '/dane/a.json', 'x')).rejects.toBe('odmowa');
    expect(fs.calls.filter((call) => call.op === 'writeText')).toHaveLength(2);
  });
});

describe('writeChunked', () => {
  it('writes 20 KiB in 8 KiB slices and reports each one', async () => {
    const bytes = new Uint8Array(20 * KIB).map((_, i) => (i * 7) % 251);
    const progress: [number, number][] = [];
    await writeChunked(fs, '/dane/nagrania/a.webm', new Blob([bytes]), 8 * KIB, (done, total) => progress.push([done, total]));
    expect(progress).toEqual([
      [8 * KIB, 20 * KIB],
      [16 * KIB, 20 * KIB],
      [20 * KIB, 20 * KIB],
    ]);
    expect(Buffer.from(fs.files.get('/dane/nagrania/a.webm')!).equals(bytes)).toBe(true);
    expect(fs.calls.filter((call) => call.op === 'appendBytes')).toHaveLength(3);
    expect(tmpFiles()).toEqual([]);
  });

  it('writes an empty file for an empty blob without reporting progress', async () => {
    const progress = vi.fn();
    await writeChunked(fs, '/dane/a.bin', new Blob([]), 8, progress);
    expect(fs.files.get('/dane/a.bin')).toEqual(new Uint8Array(0));
    expect(progress).not.toHaveBeenCalled();
  });

  it.each<[string, (fs: MemoryFolderFs) => void, string]>([
    ['a failing slice', (fs) => fs.fail('appendBytes', { error: 'przerwane' }), 'przerwane'],
    ['three failing renames', (fs) => fs.fail('rename', { times: 3, error: 'plik zajęty' }), 'plik zajęty'],
  ])('%s leaves no temporary file', async (_name, breakFs, message) => {
    breakFs(fs);
    const { failure } = await settled(writeChunked(fs, '/dane/a.bin', new Blob([new Uint8Array(20)]), 8));
    expect(failure).toBe(message);
    expect(fs.files.has('/dane/a.bin')).toBe(false);
    expect(tmpFiles()).toEqual([]);
  });

  it('makes a folder removed between two slices again and writes the whole file once more', async () => {
    const bytes = new Uint8Array(20).map((_, i) => i + 1);
    const progress: number[] = [];
    const held = fs.hold('appendBytes', tmpOf('/dane/nagrania/a.bin'));
    const writing = writeChunked(fs, '/dane/nagrania/a.bin', new Blob([bytes]), 8, (done) => progress.push(done));
    await held.reached;
    await fs.remove('/dane/nagrania', { recursive: true });
    held.release();
    await writing;
    expect([...fs.files.get('/dane/nagrania/a.bin')!]).toEqual([...bytes]);
    expect(progress).toEqual([8, 16, 20]);
    expect(tmpFiles()).toEqual([]);
  });

  it('refuses a slice size below one byte before writing anything', async () => {
    await expect(writeChunked(fs, '/dane/a.bin', new Blob(['x']), 0)).rejects.toThrow(RangeError);
    expect(fs.calls).toEqual([]);
  });
});

describe('a folder removed behind the back of a write', () => {
  /** Each write path, writing `text` to `path`. */
  const paths: [string, (fs: MemoryFolderFs, path: string, text: string) => Promise<unknown>][] = [
    ['writeAtomic', (fs, path, text) => writeAtomic(fs, path, text)],
    ['writeAtomic of bytes', (fs, path, text) => writeAtomic(fs, path, new TextEncoder().encode(text))],
    [
      'writeAtomicMany',
      async (fs, path, text) => {
        const [failure] = await writeAtomicMany(fs, [{ path, data: text }]);
        if (failure !== undefined) throw failure;
      },
    ],
    ['writeChunked', (fs, path, text) => writeChunked(fs, path, new Blob([text]), 2)],
  ];
  const FILE = '/dane/quovra/sprawa/nagrania/a.bin';

  it.each(paths)('%s makes it again and writes once more', async (_name, write) => {
    await write(fs, FILE, 'pierwszy');
    await fs.remove('/dane/quovra/sprawa', { recursive: true });
    fs.calls.length = 0;
    await write(fs, FILE, 'drugi');
    expect(fs.text(FILE)).toBe('drugi');
    expect(fs.calls.filter((call) => call.op === 'mkdir').map((call) => call.path)).toEqual(['/dane/quovra/sprawa/nagrania']);
    expect(tmpFiles()).toEqual([]);
  });

  it.each(paths)('%s fails with the first failure when the folder cannot be made again, and leaves nothing behind', async (_name, write) => {
    await write(fs, FILE, 'pierwszy');
    await fs.remove('/dane/quovra/sprawa', { recursive: true });
    fs.fail('mkdir', { path: '/dane/quovra/sprawa/nagrania', error: 'Odmowa dostępu' });
    fs.calls.length = 0;
    const { failure } = await settled(write(fs, FILE, 'drugi'));
    expect(failure).toBe(`Nie udało się zapisać pliku ${FILE}: nie ma takiego pliku ani folderu`);
    expect(fs.calls.filter((call) => call.op === 'mkdir')).toHaveLength(1);
    expect(fs.files.has(FILE)).toBe(false);
    expect(tmpFiles()).toEqual([]);
    // Once the folder can be made, the next write goes through.
    fs.heal();
    await write(fs, FILE, 'trzeci');
    expect(fs.text(FILE)).toBe('trzeci');
  });

  it.each(paths)('%s, after removeIfPresent took the folder, makes it before writing', async (_name, write) => {
    await write(fs, FILE, 'pierwszy');
    await removeIfPresent(fs, '/dane/quovra/sprawa', true);
    fs.calls.length = 0;
    await write(fs, FILE, 'drugi');
    const ops = fs.calls.map((call) => call.op);
    expect(ops[0]).toBe('mkdir');
    expect(ops.filter((op) => op === 'exists')).toEqual([]);
    expect(fs.text(FILE)).toBe('drugi');
  });
});

describe('a failed write names the file written, never its temporary file', () => {
  const FILE = '/dane/zdjecia/a.png';
  const writeFailed = (path: string) => `Nie udało się zapisać pliku ${path}: brak miejsca na dysku`;

  it.each<[string, (fs: MemoryFolderFs) => void, (fs: MemoryFolderFs) => Promise<void>, string]>([
    [
      'the temporary file refused',
      (fs) => fs.fail('writeBytes', { path: tmpOf(FILE), error: writeFailed }),
      (fs) => writeAtomic(fs, FILE, new Uint8Array([1, 2])),
      writeFailed(FILE),
    ],
    [
      'the rename refused',
      (fs) => fs.fail('rename', { path: tmpOf(FILE), error: (path) => `Nie udało się przenieść ${path}: system plików jest tylko do odczytu` }),
      (fs) => writeAtomic(fs, FILE, 'tekst'),
      `Nie udało się zapisać pliku ${FILE}: system plików jest tylko do odczytu`,
    ],
    [
      'the temporary file outside the granted folders',
      (fs) => fs.fail('writeText', { path: tmpOf(FILE), error: (path) => `Brak dostępu do ścieżki: ${path}` }),
      (fs) => writeAtomic(fs, FILE, 'tekst'),
      `Brak dostępu do ścieżki: ${FILE}`,
    ],
    [
      'a slice of a large file refused',
      (fs) => fs.fail('appendBytes', { path: tmpOf(FILE), error: writeFailed }),
      (fs) => writeChunked(fs, FILE, new Blob(['abcd']), 2),
      writeFailed(FILE),
    ],
  ])('%s', async (_name, breakFs, write, expected) => {
    breakFs(fs);
    const { failure } = await settled(write(fs));
    expect(failure).toBe(expected);
    expect(tmpFiles()).toEqual([]);
  });

  it('keeps an error an error, with the first as its cause, and leaves a failure that names no temporary file as it is', () => {
    const tmp = `${FILE}.0123abcd.tmp`;
    const first = new Error(`Nie udało się zapisać pliku ${tmp}: brak uprawnień`);
    const told = toldOfTarget(first, tmp, FILE);
    expect(told).toBeInstanceOf(Error);
    expect((told as Error).message).toBe(`Nie udało się zapisać pliku ${FILE}: brak uprawnień`);
    expect((told as Error).cause).toBe(first);
    const other = new Error('Połączenie z programem przerwane');
    expect(toldOfTarget(other, tmp, FILE)).toBe(other);
    expect(toldOfTarget(undefined, tmp, FILE)).toBeUndefined();
  });
});

describe('writeAtomicMany', () => {
  /** The files of each several-file request, and the most requests in flight at once. */
  function watchRequests(): { requests: string[][]; mostAtOnce: () => number } {
    const requests: string[][] = [];
    let inFlight = 0;
    let most = 0;
    const writeMany = fs.writeMany.bind(fs);
    vi.spyOn(fs, 'writeMany').mockImplementation(async (files) => {
      requests.push(files.map((file) => file.path));
      inFlight += 1;
      most = Math.max(most, inFlight);
      try {
        return await writeMany(files);
      } finally {
        inFlight -= 1;
      }
    });
    return { requests, mostAtOnce: () => most };
  }

  it('writes many files per request, a few requests at once, each folder made once and a file too large for a request alone', async () => {
    fs.putText('/dane/a/0.json', 'stare');
    const watched = watchRequests();
    const files: FileWrite[] = Array.from({ length: 3 * FILES_PER_WRITE + 5 }, (_, i) => ({
      path: `/dane/${i % 2 === 0 ? 'a' : 'b/c'}/${i}.json`,
      data: `{"n":${i}}`,
    }));
    const big = new Uint8Array(BYTES_PER_WRITE).fill(7);
    files.splice(40, 0, { path: '/dane/a/duży.bin', data: big });
    expect(await writeAtomicMany(fs, files)).toEqual(files.map(() => undefined));
    for (const file of files) if (typeof file.data === 'string') expect(fs.text(file.path)).toBe(file.data);
    const written = fs.files.get('/dane/a/duży.bin')!;
    expect([written.length, written.every((byte) => byte === 7)]).toEqual([BYTES_PER_WRITE, true]);
    expect(watched.requests.flat().sort()).toEqual(files.map((file) => file.path).sort());
    expect(watched.requests.every((request) => request.length <= FILES_PER_WRITE)).toBe(true);
    expect(watched.requests).toContainEqual(['/dane/a/duży.bin']);
    expect(watched.requests.length).toBeLessThanOrEqual(6);
    // Each request's files lie in one folder but for where one folder's files end and the next begin.
    expect(watched.requests.filter((request) => new Set(request.map(parentDir)).size > 1).length).toBeLessThanOrEqual(1);
    expect(watched.mostAtOnce()).toBe(WRITE_REQUESTS_IN_FLIGHT);
    expect(fs.calls.filter((call) => call.op === 'mkdir').map((call) => call.path).sort()).toEqual(['/dane/a', '/dane/b/c']);
    expect(tmpFiles()).toEqual([]);
  });

  it.each<[string, (fs: MemoryFolderFs) => void, (string | undefined)[]]>([
    [
      'a file whose write fails fails alone, with no temporary file left',
      (fs) => fs.fail('writeText', { path: tmpOf('/dane/a/2.json'), error: 'Dysk pełny' }),
      [undefined, undefined, 'Dysk pełny', undefined],
    ],
    [
      'a file whose rename fails fails alone, not tried again',
      (fs) => fs.fail('rename', { path: tmpOf('/dane/b/1.json'), times: 1, error: 'plik zajęty' }),
      [undefined, 'plik zajęty', undefined, undefined],
    ],
    [
      'a folder that cannot be made fails its files before any request',
      (fs) => fs.fail('mkdir', { path: '/dane/b', error: 'Brak uprawnień' }),
      [undefined, 'Brak uprawnień', undefined, 'Brak uprawnień'],
    ],
    [
      'a request that fails whole fails each of its files',
      (fs) => vi.spyOn(fs, 'writeMany').mockRejectedValueOnce('Połączenie z programem przerwane'),
      ['Połączenie z programem przerwane', 'Połączenie z programem przerwane', 'Połączenie z programem przerwane', 'Połączenie z programem przerwane'],
    ],
  ])('%s', async (_name, breakFs, expected) => {
    const files: FileWrite[] = [
      { path: '/dane/a/0.json', data: 'zero' },
      { path: '/dane/b/1.json', data: 'jeden' },
      { path: '/dane/a/2.json', data: 'dwa' },
      { path: '/dane/b/3.json', data: 'trzy' },
    ];
    breakFs(fs);
    expect(await writeAtomicMany(fs, files)).toEqual(expected);
    files.forEach((file, index) => expect(fs.text(file.path), file.path).toBe(expected[index] === undefined ? file.data : undefined));
    expect(tmpFiles()).toEqual([]);
  });

  it('writes a file again, alone, when its folder was deleted since it was made', async () => {
    await writeAtomicMany(fs, [{ path: '/dane/a/0.json', data: 'zero' }]);
    await fs.remove('/dane/a', { recursive: true });
    fs.calls.length = 0;
    expect(await writeAtomicMany(fs, [{ path: '/dane/a/1.json', data: 'jeden' }, { path: '/dane/2.json', data: 'dwa' }])).toEqual([
      undefined,
      undefined,
    ]);
    expect(fs.text('/dane/a/1.json')).toBe('jeden');
    expect(fs.text('/dane/2.json')).toBe('dwa');
    expect(fs.calls.map((call) => `${call.op} ${plainTmp(call.path)}`)).toEqual([
      'mkdir /dane',
      'writeText /dane/a/1.json.tmp',
      'writeText /dane/2.json.tmp',
      'remove /dane/a/1.json.tmp',
      'rename /dane/2.json.tmp',
      'exists /dane/a',
      'mkdir /dane/a',
      'writeText /dane/a/1.json.tmp',
      'rename /dane/a/1.json.tmp',
    ]);
  });
});
