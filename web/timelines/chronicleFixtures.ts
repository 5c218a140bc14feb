// The real Inter faces of the chronicle export, read from the font package,
// and small chronicle documents for the export's tests.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import type { ChronicleDoc, ChronicleDocRow } from './chronicleDoc';
import type { ChronicleFonts } from './pdfFonts';

function fontDir(): string {
  return dirname(createRequire(import.meta.url).resolve('@expo-google-fonts/inter/package.json'));
}

function read(file: string): Uint8Array<ArrayBuffer> {
  const bytes = readFileSync(join(fontDir(), file));
  return new Uint8Array(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength) as ArrayBuffer);
}

export function interFonts(): ChronicleFonts {
  return { regular: read('400Regular/Inter_400Regular.ttf'), bold: read('700Bold/Inter_700Bold.ttf') };
}

export function docRow(patch: Partial<ChronicleDocRow> = {}): ChronicleDocRow {
  return { when: '07.03.2024 09:00', where: '', who: '', title: 'Wydarzenie', description: '', ...patch };
}

/** A row of `lines` lines: the title and one description line per further line. */
export function rowOfLines(lines: number, title = 'Wiersz'): ChronicleDocRow {
  return docRow({ title, description: Array.from({ length: lines - 1 }, (_, i) => `linia ${i + 2}`).join('\n') });
}

export function chronicleDoc(rows: ChronicleDocRow[], patch: Partial<ChronicleDoc> = {}): ChronicleDoc {
  return {
    caseName: 'Sprawa Nowak',
    title: 'Kronika',
    generatedAt: new Date(2024, 2, 7, 9, 5),
    rows,
    landscape: false,
    includeNotes: false,
    ...patch,
  };
}
