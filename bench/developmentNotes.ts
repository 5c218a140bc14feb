// Benchmarks keep their results in docs/development-notes.md, each under a
// heading of its own that a later run replaces; a benchmark that measures
// several cases may keep each under a subheading, replaced alone.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';

const NOTES = resolve(dirname(new URL(import.meta.url).pathname), '../docs/development-notes.md');

function readNotes(): string {
  mkdirSync(dirname(NOTES), { recursive: true });
  return existsSync(NOTES) ? readFileSync(NOTES, 'utf8') : '# Development notes\n';
}

/** Where the part that starts at `at` ends: at the next heading of its level or above, or at the end. */
function partEnd(text: string, at: number, level: number): number {
  const headings = Array.from({ length: level - 1 }, (_, n) => `\n${'#'.repeat(n + 2)} `);
  const ends = headings.map((heading) => text.indexOf(heading, at + 1)).filter((end) => end >= 0);
  return ends.length > 0 ? Math.min(...ends) + 1 : text.length;
}

/** Puts `section` (which starts with `heading`) in place of the section under that heading, or at the end. */
export function writeNotesSection(heading: string, section: string): void {
  let text = readNotes();
  const at = text.indexOf(heading);
  if (at >= 0) {
    text = text.slice(0, at) + section + text.slice(partEnd(text, at, 2));
  } else {
    text = `${text.trimEnd()}\n\n${section}`;
  }
  writeFileSync(NOTES, text);
}

/**
 * Puts `part` (which starts with the "### " `subheading`) in place of the part
 * under that subheading of the section under `heading`, or at the end of that
 * section; the section's other parts stay as they are.
 */
export function writeNotesPart(heading: string, subheading: string, part: string): void {
  let text = readNotes();
  const section = text.indexOf(heading);
  if (section < 0) {
    writeFileSync(NOTES, `${text.trimEnd()}\n\n${heading}\n\n${part}`);
    return;
  }
  const sectionEnd = partEnd(text, section, 2);
  const at = text.indexOf(subheading, section);
  if (at >= 0 && at < sectionEnd) {
    text = text.slice(0, at) + part + text.slice(partEnd(text, at, 3));
  } else {
    const before = text.slice(0, sectionEnd).trimEnd();
    text = `${before}\n\n${part}${sectionEnd < text.length ? text.slice(sectionEnd) : ''}`;
  }
  writeFileSync(NOTES, text);
}
