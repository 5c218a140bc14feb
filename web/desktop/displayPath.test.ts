import { describe, expect, it } from 'vitest';
import { displayPath } from './displayPath';

describe('displayPath', () => {
  it.each([
    ['C:\\Users\\ala/quovra/napad--3f2504e0', 'C:\\Users\\ala\\quovra\\napad--3f2504e0'],
    ['d:\\Dane/x', 'd:\\Dane\\x'],
    ['\\\\serwer\\dział/akta/a', '\\\\serwer\\dział\\akta\\a'],
    ['/home/ala/Morvenna/quovra', '/home/ala/Morvenna/quovra'],
    ['C:/Users/ala', 'C:/Users/ala'],
    ['C:Dane/x', 'C:Dane/x'],
    ['', ''],
  ])('%j is shown as %j', (path, shown) => {
    expect(displayPath(path)).toBe(shown);
  });
});
