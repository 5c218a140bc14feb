import { describe, expect, it } from 'vitest';
import { baseName, isInsideFolder } from './folderChoice';

describe('isInsideFolder', () => {
  it.each([
    ['/dom/Morvenna', '/dom/Morvenna', true],
    ['/dom/Morvenna/quovra/x', '/dom/Morvenna', true],
    ['C:\\Dane\\Morvenna\\quovra', 'C:\\Dane\\Morvenna', true],
    ['/dom/Morvenna-kopia', '/dom/Morvenna', false],
    ['/dom', '/dom/Morvenna', false],
  ])('%s in %s: %s', (path, folder, inside) => {
    expect(isInsideFolder(path, folder)).toBe(inside);
  });
});

describe('baseName', () => {
  it.each([
    ['/dysk/Sprawy/Napad', 'Napad'],
    ['/dysk/Sprawy/Napad//', 'Napad'],
    ['C:\\Sprawy\\Napad\\', 'Napad'],
    ['Napad', 'Napad'],
    ['/', '/'],
  ])('%s → %s', (path, name) => {
    expect(baseName(path)).toBe(name);
  });
});
