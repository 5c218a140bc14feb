import { describe, expect, it } from 'vitest';
import { caseFolderSlug } from './caseFolderSlug';
import { caseDirOf, checkCasePath, defaultCaseDir, externalCaseDir, isExternalCaseDir, settingsFileName } from './caseFolders';
import { escapeId } from './escapeId';

describe('escapeId', () => {
  it.each([
    ['', '%'],
    ['con', '%63on'],
    ['com1', '%63om1'],
    ['COM1', '%43%4F%4D1'],
    ['lpt9x', 'lpt9x'],
    ['nul', '%6Eul'],
    ['Abc', '%41bc'],
    ['a/b', 'a%2Fb'],
    ['a.b', 'a%2Eb'],
    ['żółw', '%C5%BC%C3%B3%C5%82w'],
    ['😀', '%F0%9F%98%80'],
    ['3f2504e0-4f89-41d3-9a0c-0305e82c3301', '3f2504e0-4f89-41d3-9a0c-0305e82c3301'],
    ['x'.repeat(128), 'x'.repeat(128)],
    ['a'.repeat(129), `${'a'.repeat(64)}~cb62f8ac39643e86`],
    // The 64th character falls inside an escape: the cut "%" is dropped.
    ['ż'.repeat(30), `${'%C5%BC'.repeat(10)}%C5~2d1ba9c5448406cd`],
  ])('%j → %j', (id, stem) => {
    expect(escapeId(id)).toBe(stem);
  });

  it('keeps shortened stems within 81 characters and distinct', () => {
    expect(escapeId('ż'.repeat(30))).toHaveLength(80);
    const stems = new Set(['Ą'.repeat(40), 'Ą'.repeat(41), `${'Ą'.repeat(40)}a`].map(escapeId));
    expect(stems.size).toBe(3);
    for (const stem of stems) expect(stem.length).toBeLessThanOrEqual(81);
  });

  it('gives different lone surrogates different stems', () => {
    expect(escapeId('\ud800')).toBe('%ED%A0%80');
    expect(escapeId('\ud801')).not.toBe(escapeId('\ud800'));
    expect(escapeId('\ud800')).not.toBe(escapeId('\ufffd'));
  });
});

describe('caseFolderSlug', () => {
  it.each([
    ['Zażółć gęślą jaźń', 'zazolc-gesla-jazn'],
    ['Sprawa nr 7: Łąka!', 'sprawa-nr-7-laka'],
    ['?!… — ***', 'quovra'],
    ['', 'quovra'],
    // The 40th character is a "-": it is stripped after the cut.
    [`${'a'.repeat(39)} bcd`, 'a'.repeat(39)],
    ['x'.repeat(50), 'x'.repeat(40)],
  ])('%j → %j', (name, slug) => {
    expect(caseFolderSlug(name)).toBe(slug);
  });
});

describe('case folders', () => {
  it('names the default folder by the slug and the escaped start of the id', () => {
    expect(defaultCaseDir({ id: '3f2504e0-4f89-41d3', name: 'Napad na bank' })).toBe('quovra/napad-na-bank--3f2504e0');
    expect(defaultCaseDir({ id: 'COM1', name: '' })).toBe('quovra/quovra--%43%4F%4D1');
    expect(externalCaseDir('Abc')).toBe('~zewn/%41bc');
    expect(isExternalCaseDir('~zewn/%41bc')).toBe(true);
    expect(isExternalCaseDir('quovra/~zewn')).toBe(false);
    expect(settingsFileName('activity-log')).toBe('activity-log.json');
    expect(settingsFileName('Bts')).toBe('%42ts.json');
  });

  it.each(['~zewn/%41bc', 'quovra/napad--3f2504e0', 'quovra/a b'])('checkCasePath accepts %j', (path) => {
    expect(checkCasePath(path)).toBe(path);
  });

  it.each([
    'quovra//a',
    'quovra/../x',
    'quovra/a.',
    'quovra/.',
    '',
    '/quovra/a',
    'quovra/a\\b',
    'C:/x',
    'quovra/a*',
    'quovra/a?',
    'quovra/"a"',
    'quovra/<a>',
    'quovra/a|b',
    'quovra/a\u0000',
    'quovra/a\u001f',
  ])('checkCasePath refuses %j', (path) => {
    expect(() => checkCasePath(path)).toThrow(`Niebezpieczna ścieżka sprawy: ${path}`);
  });

  it('caseDirOf checks the folder and fails for an unknown case', () => {
    const dirs = new Map([
      ['a', 'quovra/a--a'],
      ['b', 'quovra/../b'],
      ['__proto__', 'quovra/p--p'],
    ]);
    expect(caseDirOf(dirs, 'a')).toBe('quovra/a--a');
    expect(caseDirOf(dirs, '__proto__')).toBe('quovra/p--p');
    expect(() => caseDirOf(dirs, 'b')).toThrow('Niebezpieczna ścieżka sprawy: quovra/../b');
    expect(() => caseDirOf(dirs, 'constructor')).toThrow('Brak katalogu sprawy constructor');
  });
});
