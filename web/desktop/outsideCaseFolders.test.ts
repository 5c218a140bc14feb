import { beforeEach, describe, expect, it } from 'vitest';
import { MemoryFolderFs } from './memoryFolderFs';
import { freshRootManifest, type RootManifest } from './rootManifest';
import { routeOutsideCaseFolders } from './outsideCaseFolders';
import { RoutingFs } from './routingFs';

const ROOT = '/dane';
let memory: MemoryFolderFs;
let fs: RoutingFs;

beforeEach(() => {
  memory = new MemoryFolderFs(ROOT);
  fs = new RoutingFs(memory, ROOT);
  for (const folder of ['/inne/A', '/inne/B', '/dane/quovra/c', '/dane/obok', '/link-do-A']) memory.putText(`${folder}/quovra.json`, '{}');
});

const manifest = (entries: [string, string][]): RootManifest => ({ ...freshRootManifest(), caseFolders: new Map(entries) });
/** The host's grant: canonical paths, "/link-do-A" being a link to "/inne/A". */
const grant = async (path: string) => (path.startsWith('/link-do-A') ? '/inne/A' : path.replace(/\/+$/, ''));

describe('routeOutsideCaseFolders', () => {
  it('routes every present folder in manifest order and reports the absent ones as missing', async () => {
    const granted: string[] = [];
    const result = await routeOutsideCaseFolders(
      fs,
      ROOT,
      manifest([
        ['ca', '/inne/A/'],
        ['cx', '/brak'],
        ['cb', '/inne/B'],
      ]),
      async (path) => {
        granted.push(path);
        if (path === '/inne/B') throw 'odmowa';
        return grant(path);
      },
    );
    expect(granted).toEqual(['/inne/A/', '/brak', '/inne/B']);
    expect(result).toEqual({ extraCaseDirs: ['~zewn/ca', '~zewn/cb'], missing: [{ caseId: 'cx', path: '/brak' }], warnings: [] });
    expect(fs.resolve('/dane/~zewn/ca/tablice')).toBe('/inne/A/tablice');
    expect(fs.resolve('/dane/~zewn/cb')).toBe('/inne/B');
  });

  it('counts a failing check of the case file as absent', async () => {
    memory.fail('exists', { path: '/inne/A/quovra.json' });
    const result = await routeOutsideCaseFolders(fs, ROOT, manifest([['ca', '/inne/A']]), grant);
    expect(result.missing).toEqual([{ caseId: 'ca', path: '/inne/A' }]);
    expect(() => fs.resolve('/dane/~zewn/ca')).toThrow('Nieznany folder quovr: ca');
  });

  it.each<[string, [string, string][], string[]]>([
    ['a folder inside "quovra"', [['c', '/dane/quovra/c']], ['/dane/quovra/c']],
    ['another folder inside the root', [['c', '/dane/obok']], ['/dane/obok']],
    ['the root itself', [['c', '/dane/']], ['/dane/']],
    ['the folder of an earlier entry', [['ca', '/inne/A'], ['cb', '/inne/A/']], ['/inne/A/']],
    ['an earlier entry\'s folder reached through a link', [['ca', '/inne/A'], ['cb', '/link-do-A']], ['/link-do-A']],
  ])('neither routes nor reads %s, and warns', async (_label, entries, skipped) => {
    const result = await routeOutsideCaseFolders(fs, ROOT, manifest(entries), grant);
    expect(result.warnings).toEqual(skipped.map((path) => `Pominięto folder quovr: ${path}`));
    expect(result.missing).toEqual([]);
    const routed = entries.filter(([, path]) => !skipped.includes(path)).map(([caseId]) => `~zewn/${caseId}`);
    expect(result.extraCaseDirs).toEqual(routed);
    for (const [caseId, path] of entries) {
      if (skipped.includes(path) && !routed.includes(`~zewn/${caseId}`)) expect(() => fs.resolve(`/dane/~zewn/${caseId}`)).toThrow();
    }
  });

  it('tells a folder beside the root whose name starts like it from one inside', async () => {
    memory.putText('/dane-stare/quovra.json', '{}');
    const result = await routeOutsideCaseFolders(fs, ROOT, manifest([['c', '/dane-stare']]), grant);
    expect(result).toEqual({ extraCaseDirs: ['~zewn/c'], missing: [], warnings: [] });
  });
});
