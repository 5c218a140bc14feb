// Every word the guide quotes is one the page shows: each is looked up among
// the string literals and JSX texts of the page's own code (the guide and the
// tests left out). A renamed button or label makes this fail, and so does a
// word listed below as missing once it turns up.
import { readdirSync, readFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import ts from 'typescript';
import { describe, expect, it } from 'vitest';
import { QUOTED_WORDS } from './quotedWordsFixtures';

const WEB = join(import.meta.dirname, '..');

/** Examples, and texts the page composes at run time around a name or a number. */
const COMPOSED = [
  'Quovra › Tablica › Podtablica',
  'Morvenna: skopiowano …',
  'Dodaj tutaj ▸',
  'Otwórz …',
  'zna się z',
  'Byli tam o konkretnej porze? Utwórz wydarzenie',
  'brat',
  'Ten sam numer: …',
  'Wyników: N',
  '+N',
  '+N więcej',
  'Strona X z Y',
  'czas opis',
  'Otwórz od 1:23:45',
  'Dodano notatkę „…”',
  '+ Nowe miejsce „…”',
  'Mapa · nazwa mapy › 📍 Miejsce',
  'W lewo / W prawo / W górę / W dół',
  'Obszar 1',
  'Obszar 2',
];

/** The desktop host's own save dialog, outside the page. */
const HOST = ['Zapisz jako…'];

/** The basemap styles' names, which the page reads from the maps manifest. */
const MANIFEST = ['Atlas', 'Satelita', 'Drogowa'];

/** Quoted words the page's code does not hold as they stand. */
const EXPECTED_MISSING = [...COMPOSED, ...HOST, ...MANIFEST];

function sourceFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return relative(WEB, path) === 'help' || entry.name === 'public' ? [] : sourceFiles(path);
    const isSource = /\.tsx?$/.test(entry.name) && !/\.test\.tsx?$|Fixtures\.tsx?$|^testSetup\.ts$|^testDeadline\.ts$/.test(entry.name);
    return isSource ? [path] : [];
  });
}

function literals(path: string): string[] {
  const source = ts.createSourceFile(path, readFileSync(path, 'utf8'), ts.ScriptTarget.Latest, false, path.endsWith('x') ? ts.ScriptKind.TSX : ts.ScriptKind.TS);
  const found: string[] = [];
  const visit = (node: ts.Node) => {
    if (ts.isStringLiteralLike(node) || ts.isTemplateLiteralToken(node)) found.push(node.text);
    else if (ts.isJsxText(node)) found.push(node.text.replace(/\s+/g, ' ').trim());
    ts.forEachChild(node, visit);
  };
  visit(source);
  return found;
}

describe('the words the guide quotes', () => {
  const texts = sourceFiles(WEB).flatMap(literals);
  const words = [...new Set(Object.values(QUOTED_WORDS).flat(2))];
  const missing = words.filter((word) => !texts.some((text) => text.includes(word)));

  it('stand in the page as it is, but for the known missing ones', () => {
    expect([...missing].sort()).toEqual([...EXPECTED_MISSING].sort());
  });
});
