// Benchmarks keep their results in docs/development-notes.md, each under a
// heading of its own that a later run replaces.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';

const NOTES = resolve(dirname(new URL(import.meta.url).pathname), '../docs/development-notes.md');

/** Puts `section` (which starts with `heading`) in place of the section under that heading, or at the end. */
export function writeNotesSection(heading: string, section: string): void {
  mkdirSync(dirname(NOTES), { recursive: true });
  let text = existsSync(NOTES) ? readFileSync(NOTES, 'utf8') : '# Development notes\n';
  const at = text.indexOf(heading);
  if (at >= 0) {
    const next = text.indexOf('\n## ', at + heading.length);
    text = text.slice(0, at) + section + (next >= 0 ? text.slice(next + 1) : '');
  } else {
    text = `${text.trimEnd()}\n\n${section}`;
  }
  writeFileSync(NOTES, text);
}
