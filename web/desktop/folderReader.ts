// Reading the storage folder file by file at start: listing folders, reading
// and validating record files, and moving damaged files aside into the
// quarantine folder. Failures of the file service become warnings; nothing
// here fails for a bad file.
import type { z } from 'zod';
import { TMP_SUFFIX } from './atomicWrite';
import type { FolderEntry, FolderFs } from './folderFs';
import { inFileOrder } from './inFileOrder';
import { moveFile } from './moveFile';

export const QUARANTINE_DIR = '_uszkodzone';
/** The pause before a record file that could not be read is read once more. */
export const READ_RETRY_MS = 50;

const pause = (ms: number) => new Promise<void>((done) => setTimeout(done, ms));

/** Plain code-unit order, the same on every system. */
export function byName(a: FolderEntry, b: FolderEntry): number {
  return a.name < b.name ? -1 : a.name > b.name ? 1 : 0;
}

/** The name of a quarantined file: its relative path flattened, then numbered until free. */
export function quarantineName(relative: string, attempt: number): string {
  const flat = relative.replaceAll('/', '__');
  return attempt < 2 ? flat : `${attempt}__${flat}`;
}

export class FolderReader {
  /** Relative paths of the files judged damaged, in the order found. */
  readonly broken: string[] = [];
  /** One text per folder or file that could not be read. */
  readonly warnings: string[] = [];

  constructor(
    readonly fs: FolderFs,
    readonly root: string,
  ) {}

  path(relative: string): string {
    return `${this.root}/${relative}`;
  }

  /** The folder's entries as the service gives them, or null when it is missing or unreadable (with a warning). */
  async listAll(relative: string): Promise<FolderEntry[] | null> {
    try {
      if (!(await this.fs.exists(this.path(relative)))) return null;
      return await this.fs.list(this.path(relative));
    } catch {
      this.warnings.push(`Nie można odczytać katalogu: ${relative}`);
      return null;
    }
  }

  /** The folder's entries without temporary files, by name; none when missing or unreadable. */
  async list(relative: string): Promise<FolderEntry[]> {
    const entries = (await this.listAll(relative)) ?? [];
    return entries.filter((entry) => !entry.name.endsWith(TMP_SUFFIX)).sort(byName);
  }

  /**
   * The record of one file when it is readable JSON that the schema accepts
   * and `accept` passes; a damaged file is quarantined, an unreadable one is
   * left in place with a warning. Null in every case without a record.
   */
  async readRecord<T>(relative: string, schema: z.ZodType<T>, accept?: (record: T) => boolean): Promise<T | null> {
    const text = await this.readTextTwice(relative);
    if (text === null) return null;
    let record: T | null = null;
    try {
      const file: unknown = JSON.parse(text);
      const parsed = schema.safeParse(file);
      if (parsed.success && (accept === undefined || accept(parsed.data))) record = inFileOrder(parsed.data, file);
    } catch {
      // Not JSON, or a value the schema cannot even look at: damaged.
    }
    if (record === null) await this.quarantine(relative);
    return record;
  }

  private async readTextTwice(relative: string): Promise<string | null> {
    const path = this.path(relative);
    try {
      return await this.fs.readText(path);
    } catch {
      await pause(READ_RETRY_MS);
    }
    try {
      return await this.fs.readText(path);
    } catch {
      let present = true;
      try {
        present = await this.fs.exists(path);
      } catch {
        // Whether it is there cannot be told: report it.
      }
      if (present) this.warnings.push(`Nie można odczytać pliku: ${relative}`);
      return null;
    }
  }

  /** Counts the file as broken and moves it into the quarantine folder; a failed move leaves it in place. */
  async quarantine(relative: string): Promise<void> {
    this.broken.push(relative);
    try {
      await this.fs.mkdir(this.path(QUARANTINE_DIR));
      let attempt = 1;
      const target = () => this.path(`${QUARANTINE_DIR}/${quarantineName(relative, attempt)}`);
      while (await this.fs.exists(target())) attempt += 1;
      await moveFile(this.fs, this.path(relative), target());
    } catch {
      // The file stays where it is; it is still reported.
    }
  }
}
