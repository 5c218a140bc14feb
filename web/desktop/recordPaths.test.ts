import { describe, expect, it } from 'vitest';
import { SCHEMA_VERSIONS } from '../model/localDatabase';
import { FOLDER_TABLES, imageExt, recordPaths, type FolderRecords, type FolderTable } from './recordPaths';

const CASE = 'c1';
const dirs = () =>
  new Map([
    [CASE, 'quovra/napad--c1'],
    ['daleko', '~zewn/daleko'],
    ['zla', 'quovra/..'],
  ]);

// Records carry only the fields the paths read.
const rec = <T extends FolderTable>(_table: T, fields: object) => fields as FolderRecords[T];

describe('recordPaths', () => {
  it.each<[FolderTable, object, string[]]>([
    ['cases', { id: CASE, name: 'Nowa nazwa' }, ['quovra/napad--c1/quovra.json']],
    ['cases', { id: '3f2504e0-4f89', name: 'Zażółć gęślą jaźń' }, ['quovra/zazolc-gesla-jazn--3f2504e0/quovra.json']],
    ['cases', { id: 'daleko', name: 'x' }, ['~zewn/daleko/quovra.json']],
    ['boards', { id: 'Tb', caseId: CASE }, ['quovra/napad--c1/tablice/%54b.json']],
    ['maps', { id: 'm', caseId: CASE }, ['quovra/napad--c1/mapy/m.json']],
    ['timelines', { id: 't', caseId: 'daleko' }, ['~zewn/daleko/osie/t.json']],
    ['events', { id: 'e', caseId: CASE }, ['quovra/napad--c1/wydarzenia/e.json']],
    ['links', { id: 'l', caseId: CASE }, ['quovra/napad--c1/powiazania/l.json']],
    ['persons', { id: 'p/1' }, ['kartoteka/osoby/p%2F1.json']],
    ['places', { id: 'con' }, ['kartoteka/miejsca/%63on.json']],
    ['settings', { key: 'activity-log', value: [] }, ['ustawienia/activity-log.json']],
    ['images', { id: 'i', caseId: CASE, mime: 'image/jpeg' }, ['quovra/napad--c1/zdjecia/i.json', 'quovra/napad--c1/zdjecia/i.jpg']],
    ['images', { id: 'i', caseId: null, mime: 'image/webp' }, ['kartoteka/zdjecia/i.json', 'kartoteka/zdjecia/i.webp']],
    ['media', { id: 'n', caseId: CASE, mime: 'audio/mpeg' }, ['quovra/napad--c1/nagrania/n.json', 'quovra/napad--c1/nagrania/n.mp3']],
    ['media', { id: 'n', caseId: CASE, mime: 'video/x-nieznane' }, ['quovra/napad--c1/nagrania/n.json', 'quovra/napad--c1/nagrania/n.bin']],
  ])('%s %j', (table, fields, paths) => {
    expect(recordPaths(table, rec(table, fields), dirs())).toEqual(paths);
  });

  it.each<[FolderTable, object, string]>([
    ['boards', { id: 'b', caseId: 'brak' }, 'Brak katalogu sprawy brak'],
    ['media', { id: 'n', caseId: '__proto__', mime: 'audio/ogg' }, 'Brak katalogu sprawy __proto__'],
    ['images', { id: 'i', caseId: 'zla', mime: 'image/png' }, 'Niebezpieczna ścieżka sprawy: quovra/..'],
    ['cases', { id: 'zla', name: 'x' }, 'Niebezpieczna ścieżka sprawy: quovra/..'],
  ])('%s %j fails', (table, fields, message) => {
    expect(() => recordPaths(table, rec(table, fields), dirs())).toThrow(message);
  });

  it('lists every table of the database in the mirror order and words image extensions', () => {
    expect(FOLDER_TABLES).toEqual(['cases', 'boards', 'images', 'persons', 'maps', 'settings', 'timelines', 'links', 'places', 'events', 'media']);
    expect([...FOLDER_TABLES].sort()).toEqual(Object.keys(SCHEMA_VERSIONS[SCHEMA_VERSIONS.length - 1]).sort());
    expect(['image/jpeg', 'image/png', 'image/webp', 'image/gif', 'image/bmp', ''].map(imageExt)).toEqual([
      'jpg',
      'png',
      'webp',
      'gif',
      'bin',
      'bin',
    ]);
  });
});
