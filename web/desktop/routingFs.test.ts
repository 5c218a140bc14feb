import { beforeEach, describe, expect, it } from 'vitest';
import { writeAtomic } from './atomicWrite';
import { MemoryFolderFs } from './memoryFolderFs';
import { RoutingFs } from './routingFs';

let inner: MemoryFolderFs;
let fs: RoutingFs;

beforeEach(() => {
  inner = new MemoryFolderFs('/dane', '/inne/Sprawa A');
  fs = new RoutingFs(inner, '/dane');
  fs.route('Abc', '/inne/Sprawa A//');
});

describe('RoutingFs', () => {
  it.each([
    ['/dane/~zewn/%41bc/tablice/x.json', '/inne/Sprawa A/tablice/x.json'],
    ['/dane/~zewn/%41bc', '/inne/Sprawa A'],
    ['/dane/~zewn', '/dane/~zewn'],
    ['/dane/quovra/a--b/quovra.json', '/dane/quovra/a--b/quovra.json'],
    ['/danex/~zewn/%41bc', '/danex/~zewn/%41bc'],
  ])('maps %j to %j', (path, real) => {
    expect(fs.resolve(path)).toBe(real);
  });

  it('strips trailing separators of both kinds from a route', () => {
    fs.route('b', 'C:\\Sprawy\\B\\');
    expect(fs.resolve('/dane/~zewn/b/mapy')).toBe('C:\\Sprawy\\B/mapy');
  });

  it.each(['/dane/~zewn/nieznana/quovra.json', '/dane/~zewn/', '/dane/~zewn/abc'])(
    'refuses %j without a route and touches nothing',
    async (path) => {
      expect(() => fs.resolve(path)).toThrow(`Nieznany folder quovr: ${path.slice('/dane/~zewn/'.length).split('/')[0]}`);
      await expect(fs.writeText(path, 'x')).rejects.toThrow(/^Nieznany folder quovr: /);
      await expect(fs.list(path)).rejects.toThrow(/^Nieznany folder quovr: /);
      expect(inner.calls).toEqual([]);
    },
  );

  it('passes every member to the plain adapter on mapped paths, both paths of copy and rename', async () => {
    const at = (name: string) => `/dane/~zewn/%41bc/${name}`;
    await fs.mkdir(at('tablice'));
    await writeAtomic(fs, at('tablice/a.json'), '{}');
    await fs.writeBytes(at('b.bin'), new Uint8Array([1]));
    await fs.appendBytes(at('b.bin'), new Uint8Array([2]));
    expect([...(await fs.readBytes(at('b.bin')))]).toEqual([1, 2]);
    await fs.copy(at('b.bin'), '/dane/c.bin');
    await fs.rename('/dane/c.bin', at('c.bin'));
    expect(await fs.readText(at('tablice/a.json'))).toBe('{}');
    expect(await fs.exists(at('c.bin'))).toBe(true);
    expect(await fs.list('/dane/~zewn/%41bc')).toEqual(
      expect.arrayContaining([
        { name: 'tablice', dir: true },
        { name: 'b.bin', dir: false },
      ]),
    );
    await fs.remove(at('tablice'), { recursive: true });
    expect([...inner.files.keys()].sort()).toEqual(['/inne/Sprawa A/b.bin', '/inne/Sprawa A/c.bin']);
  });

  it('writes several files in one call, each mapped, a path without a route answered with its own error', async () => {
    await fs.mkdir('/dane/~zewn/%41bc/tablice');
    const answers = await fs.writeMany!([
      { path: '/dane/~zewn/%41bc/tablice/a.json', data: 'a' },
      { path: '/dane/~zewn/nieznana/b.json', data: 'b' },
      { path: '/dane/c.json', data: 'c' },
    ]);
    expect(answers).toEqual([null, 'Nieznany folder quovr: nieznana', null]);
    expect(inner.text('/inne/Sprawa A/tablice/a.json')).toBe('a');
    expect(inner.text('/dane/c.json')).toBe('c');
    expect(inner.calls.filter((call) => call.op !== 'mkdir').map((call) => call.path).some((path) => path.includes('~zewn'))).toBe(false);
    const withoutMany = new RoutingFs({ ...inner, writeMany: undefined } as never, '/dane');
    expect(withoutMany.writeMany).toBeUndefined();
  });
});
