import { describe, expect, it } from 'vitest';
import { MemoryFolderFs } from './memoryFolderFs';
import {
  chainRootManifestWrites,
  freshRootManifest,
  readRootManifest,
  writeRootManifest,
  type RootManifest,
} from './rootManifest';

const ROOT = '/dane';
const FILE = '/dane/quovrant.json';

describe('the root manifest', () => {
  it('is written as four lines when it names no outside folders', async () => {
    const fs = new MemoryFolderFs(ROOT);
    await writeRootManifest(fs, ROOT, freshRootManifest());
    expect(fs.text(FILE)!.split('\n')).toEqual(['{', '  "format": 1,', '  "app": "Quovrant"', '}']);
  });

  it('keeps outside case folders, whatever the ids', async () => {
    const fs = new MemoryFolderFs(ROOT);
    const caseFolders = new Map([
      ['__proto__', '/inne/a'],
      ['Sprawa 1', '/inne/b'],
    ]);
    await writeRootManifest(fs, ROOT, { ...freshRootManifest(), caseFolders });
    expect(JSON.parse(fs.text(FILE)!)).toEqual(JSON.parse('{"format":1,"app":"Quovrant","caseFolders":{"__proto__":"/inne/a","Sprawa 1":"/inne/b"}}'));
    expect((await readRootManifest(fs, ROOT))!.caseFolders).toEqual(caseFolders);
  });

  it.each<[string, string | null, RootManifest | null]>([
    ['a missing file', null, null],
    ['a file that is not JSON', '{"format":1,', null],
    ['JSON that is not an object', '"Quovrant"', null],
    ['another application', '{"format":1,"app":"Inna"}', null],
    ['no app', '{"format":1}', null],
    ['a file of another format', '{"format":7,"app":"Quovrant"}', freshRootManifest()],
    [
      'empty texts and numbers among the folders',
      '{"format":1,"app":"Quovrant","caseFolders":{"a":"","b":5,"c":"/x","d":null}}',
      { format: 1, app: 'Quovrant', caseFolders: new Map([['c', '/x']]) },
    ],
    ['only unusable folders', '{"format":1,"app":"Quovrant","caseFolders":{"a":"","b":5}}', freshRootManifest()],
    ['folders as a list', '{"format":1,"app":"Quovrant","caseFolders":["/x"]}', freshRootManifest()],
  ])('reads %s', async (_name, text, manifest) => {
    const fs = new MemoryFolderFs(ROOT);
    if (text !== null) fs.putText(FILE, text);
    expect(await readRootManifest(fs, ROOT)).toEqual(manifest);
  });

  it('writes one after another, in call order, each with the manifest of its moment, past a failed one', async () => {
    const fs = new MemoryFolderFs(ROOT);
    // Each write takes the manifest as it is when its turn comes: the n-th turn names case n.
    let turns = 0;
    const write = chainRootManifestWrites(fs, ROOT, () => {
      turns += 1;
      return { ...freshRootManifest(), caseFolders: new Map([[`sprawa-${turns}`, `/x/${turns}`]]) };
    });
    const landed: string[] = [];
    const rename = fs.rename.bind(fs);
    fs.rename = async (from, to) => {
      await rename(from, to);
      landed.push(Object.keys(JSON.parse(fs.text(FILE)!).caseFolders)[0]);
    };
    const held = fs.hold('writeText');
    fs.fail('writeText', { times: 1, error: 'dysk pełny' });
    const writes = [write(), write(), write()];
    await held.reached;
    // The later writes wait for the first one to end.
    expect(fs.calls.filter((call) => call.op === 'writeText')).toHaveLength(1);
    held.release();
    const results = await Promise.allSettled(writes);
    expect(results.map((result) => result.status)).toEqual(['rejected', 'fulfilled', 'fulfilled']);
    expect((results[0] as PromiseRejectedResult).reason).toBe('dysk pełny');
    expect(landed).toEqual(['sprawa-2', 'sprawa-3']);
  });
});
