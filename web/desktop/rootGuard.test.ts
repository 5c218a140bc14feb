import { beforeEach, describe, expect, it } from 'vitest';
import { writeAtomic } from './atomicWrite';
import type { FolderFs, ManyRead } from './folderFs';
import { FolderGoneError } from './folderGone';
import { lockPath, lockText, type FolderLock } from './folderLock';
import { MemoryFolderFs } from './memoryFolderFs';
import { createRootGuard, guardFolders, type RootGuard } from './rootGuard';

const ROOT = '/media/pendrive/Morvenna';
const MANIFEST = `${ROOT}/quovrant.json`;
const OWN: FolderLock = { instance: 'okno-A', host: 'komputer', heartbeat: 1 };
let memory: MemoryFolderFs;

beforeEach(() => {
  memory = new MemoryFolderFs(ROOT, '/inny-dysk/Sprawa');
});

/** The adapter as the host gives it, reading several files in one request. */
function withReadMany(inner: MemoryFolderFs): FolderFs {
  return Object.assign(Object.create(inner) as MemoryFolderFs, {
    readMany: (paths: readonly string[]) =>
      Promise.all(
        paths.map((path) =>
          inner.readBytes(path).then(
            (bytes): ManyRead => ({ kind: 'bytes', bytes }),
            (failure: unknown): ManyRead => ({ kind: 'error', error: String(failure) }),
          ),
        ),
      ),
  });
}

const adapters: [string, () => FolderFs][] = [
  ['one file per request', () => memory],
  ['several files per request', () => withReadMany(memory)],
];

describe('the root guard', () => {
  it.each(adapters)('tells the folder opened from one that is gone or taken (%s)', async (_name, adapter) => {
    const taken: FolderLock[] = [];
    const guard = createRootGuard({ fs: adapter(), root: ROOT, instance: OWN.instance, onTaken: (lock) => taken.push(lock) });
    const cases: [string, string | null, string | null, 'same' | 'gone'][] = [
      ['its manifest and this window’s lock', '{}', lockText(OWN), 'same'],
      ['its manifest, the lock deleted by hand', '{}', null, 'same'],
      ['its manifest and an unreadable lock', '{}', 'zepsuty', 'same'],
      ['nothing (an empty folder in its place)', null, null, 'gone'],
      ['this window’s lock without the manifest', null, lockText(OWN), 'gone'],
    ];
    for (const [what, manifest, lock, outcome] of cases) {
      memory.files.clear();
      if (manifest !== null) memory.putText(MANIFEST, manifest);
      if (lock !== null) memory.putText(lockPath(ROOT), lock);
      const checked = guard.check().then(
        () => 'same',
        (failure: unknown) => (failure instanceof FolderGoneError && failure.root === ROOT ? 'gone' : failure),
      );
      expect(await checked, what).toBe(outcome);
    }
    expect(taken).toEqual([]);
    // Another window's lock: that window took the folder.
    const other: FolderLock = { instance: 'okno-B', host: 'inny', heartbeat: 5 };
    memory.putText(MANIFEST, '{}');
    memory.putText(lockPath(ROOT), lockText(other));
    await expect(guard.check()).rejects.toBeInstanceOf(FolderGoneError);
    expect(taken).toEqual([other]);
  });

  it('passes the service’s own failure on when it cannot tell', async () => {
    memory.putText(MANIFEST, '{}');
    memory.fail('exists', { error: 'Brak dostępu do ścieżki: x' });
    await expect(createRootGuard({ fs: memory, root: ROOT }).check()).rejects.toBe('Brak dostępu do ścieżki: x');
  });
});

describe('writes through the guarded adapter', () => {
  let guard: RootGuard;
  let fs: FolderFs;

  beforeEach(() => {
    guard = createRootGuard({ fs: memory, root: ROOT, instance: OWN.instance });
    fs = guardFolders(memory, ROOT, guard);
    memory.putText(MANIFEST, '{}');
  });

  const mkdirs = () => memory.calls.filter((call) => call.op === 'mkdir').map((call) => call.path);

  it('makes folders inside the root while it is there, and never the root itself', async () => {
    await writeAtomic(fs, `${ROOT}/quovra/a/tablice/b.json`, '{}');
    await writeAtomic(fs, `${ROOT}/.quovrant.lock`, lockText(OWN));
    expect(memory.text(`${ROOT}/quovra/a/tablice/b.json`)).toBe('{}');
    expect(mkdirs()).toEqual([`${ROOT}/quovra/a/tablice`]);
  });

  it.each([
    ['a file in a folder not made yet', `${ROOT}/quovra/a/tablice/b.json`],
    ['the lock in the root', `${ROOT}/.quovrant.lock`],
  ])('fails with FolderGoneError and makes nothing when the root is gone: %s', async (_name, path) => {
    await memory.remove(ROOT, { recursive: true });
    const paths = () => [...memory.dirs, ...memory.files.keys()].sort();
    const before = paths();
    await expect(writeAtomic(fs, path, '{}')).rejects.toBeInstanceOf(FolderGoneError);
    expect(paths()).toEqual(before);
    expect(mkdirs()).toEqual([]);
  });

  it('writes a file again into its folder made anew, but not into a root left as an empty folder', async () => {
    const board = `${ROOT}/quovra/a/tablice/b.json`;
    await writeAtomic(fs, board, '1');
    // A case folder deleted by hand is made again.
    await memory.remove(`${ROOT}/quovra/a`, { recursive: true });
    await writeAtomic(fs, board, '2');
    expect(memory.text(board)).toBe('2');
    // The drive pulled out, its mount point left empty: the same write is refused.
    await memory.remove(ROOT, { recursive: true });
    await memory.mkdir(ROOT);
    await expect(writeAtomic(fs, board, '3')).rejects.toBeInstanceOf(FolderGoneError);
    expect([...memory.files.keys()].filter((path) => path.startsWith(ROOT))).toEqual([]);
  });

  it('makes folders outside the root (a case kept elsewhere) without looking at the root', async () => {
    await memory.remove(ROOT, { recursive: true });
    await writeAtomic(fs, '/inny-dysk/Sprawa/tablice/b.json', '{}');
    expect(memory.text('/inny-dysk/Sprawa/tablice/b.json')).toBe('{}');
  });
});
