// Reading the storage folder file by file at start: listing folders, reading
// and validating record files, and moving damaged files aside into the
// quarantine folder. Failures of the file service become warnings; nothing
// here fails for a bad file.
import type { z } from 'zod';
import { TMP_SUFFIX } from './atomicWrite';
import type { FolderEntry, FolderFs } from './folderFs';
import { inFileOrder } from './inFileOrder';
import { moveFile } from './moveFile';
import type { ReadAhead } from './readAhead';
import { READS_IN_FLIGHT, inPool } from './readAhead';
import { turnTaker } from './eventLoopTurns';
import { textDigest } from './textDigest';

export const QUARANTINE_DIR = '_uszkodzone';
/** The pause before a record file that could not be read is read once more. */
export const READ_RETRY_MS = 50;

const pause = (ms: number) => new Promise<void>((done) => setTimeout(done, ms));

/** A folder listed ahead of its use. */
type Listing = { kind: 'entries'; entries: FolderEntry[] } | { kind: 'missing' } | { kind: 'unreadable' };

/** Plain code-unit order, the same on every system. */
export function byName(a: FolderEntry, b: FolderEntry): number {
  return a.name < b.name ? -1 : a.name > b.name ? 1 : 0;
}

/** The name of a quarantined file: its relative path flattened, then numbered until free. */
export function quarantineName(relative: string, attempt: number): string {
  const flat = relative.replaceAll('/', '__');
  return attempt < 2 ? flat : `${attempt}__${flat}`;
}

function withoutTemporary(entries: readonly FolderEntry[]): FolderEntry[] {
  return entries.filter((entry) => !entry.name.endsWith(TMP_SUFFIX)).sort(byName);
}

export class FolderReader {
  /** Relative paths of the files judged damaged, in the order found. */
  readonly broken: string[] = [];
  /** One text per folder or file that could not be read. */
  readonly warnings: string[] = [];
  /** The fingerprint (textDigest) of each record file a record was taken from, by relative path. */
  readonly digests = new Map<string, string>();
  /** Reads started ahead of their use, when the loader has planned them. */
  ahead: ReadAhead | null = null;
  /** Folders listed ahead of their use, each handed out once. */
  private readonly listed = new Map<string, Listing>();
  /** Lets the page's event loop turn when the reading has held it for a while. */
  private readonly turn = turnTaker();

  constructor(
    readonly fs: FolderFs,
    readonly root: string,
  ) {}

  path(relative: string): string {
    return `${this.root}/${relative}`;
  }

  /** The folder's entries as the service gives them, or null when it is missing or unreadable (with a warning). */
  async listAll(relative: string): Promise<FolderEntry[] | null> {
    const listing = this.listed.get(relative) ?? (await this.listing(relative));
    this.listed.delete(relative);
    if (listing.kind === 'unreadable') this.warnings.push(`Nie można odczytać katalogu: ${relative}`);
    return listing.kind === 'entries' ? listing.entries : null;
  }

  /** Lists the folders at once, many at a time; `listAll` then hands each out without asking the service again. */
  async listAhead(folders: readonly string[]): Promise<void> {
    const listings = await inPool(folders, READS_IN_FLIGHT, (relative) => this.listing(relative));
    folders.forEach((relative, index) => this.listed.set(relative, listings[index]));
  }

  /** What `list` will answer for a folder listed ahead, without handing it out; none for any other. */
  peek(relative: string): FolderEntry[] {
    const listing = this.listed.get(relative);
    return listing?.kind === 'entries' ? withoutTemporary(listing.entries) : [];
  }

  private async listing(relative: string): Promise<Listing> {
    try {
      if (!(await this.fs.exists(this.path(relative)))) return { kind: 'missing' };
      return { kind: 'entries', entries: await this.fs.list(this.path(relative)) };
    } catch {
      return { kind: 'unreadable' };
    }
  }

  /** The folder's entries without temporary files, by name; none when missing or unreadable. */
  async list(relative: string): Promise<FolderEntry[]> {
    return withoutTemporary((await this.listAll(relative)) ?? []);
  }

  /**
   * The record of one file when it is readable JSON that the schema accepts
   * and `accept` passes; a damaged file is quarantined, an unreadable one is
   * left in place with a warning. Null in every case without a record.
   */
  async readRecord<T>(relative: string, schema: z.ZodType<T>, accept?: (record: T) => boolean): Promise<T | null> {
    await this.turn();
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
    else this.digests.set(relative, textDigest(text));
    return record;
  }

  private async readTextTwice(relative: string): Promise<string | null> {
    const path = this.path(relative);
    try {
      const ahead = this.ahead?.take(path);
      return (await (ahead ?? this.fs.readText(path))) as string;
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
