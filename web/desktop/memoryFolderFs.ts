// An in-memory FolderFs for tests of the case-folder storage. It behaves as
// the host's service does (a write needs its folder, an append needs its
// file, a rename replaces a file) and lets a test fail chosen operations,
// hold one in flight, or stop dead at the k-th operation as a killed process
// would. A several-file write is made of the operations it stands for, so
// failures, holds and crash points reach each of its steps.
import { tmpPathFor, toldOfTarget } from './atomicWrite';
import { errorText } from './errorText';
import type { FileWrite, FolderEntry, FolderFs } from './folderFs';

export type FsOperation = keyof FolderFs;

interface FailRule {
  op: FsOperation;
  path?: string | RegExp;
  times: number;
  /** The failure's text, or what makes it of the path the call named. */
  error: string | ((path: string) => string);
}

interface Hold {
  op: FsOperation;
  path?: string | RegExp;
  reached: () => void;
  gate: Promise<void>;
}

const encoder = new TextEncoder();
const decoder = new TextDecoder();

function matches(pattern: string | RegExp | undefined, path: string): boolean {
  if (pattern === undefined) return true;
  return typeof pattern === 'string' ? pattern === path : pattern.test(path);
}

function parentOf(path: string): string {
  const slash = path.lastIndexOf('/');
  return slash <= 0 ? '/' : path.slice(0, slash);
}

export class MemoryFolderFs implements FolderFs {
  readonly files = new Map<string, Uint8Array>();
  readonly dirs = new Set<string>(['/']);
  /** Every call in order, with its first path. */
  readonly calls: { op: FsOperation; path: string }[] = [];
  private rules: FailRule[] = [];
  private holds: Hold[] = [];
  /** Operations since the crash point was set, and the one at which the process dies. */
  private counted = 0;
  private crashPoint: number | null = null;

  constructor(...folders: string[]) {
    for (const folder of folders) this.makeDirs(folder);
  }

  /** The next `times` calls of `op` (on `path`, when given) fail with `error`. */
  fail(op: FsOperation, options: { path?: string | RegExp; times?: number; error?: string | ((path: string) => string) } = {}): void {
    this.rules.push({ op, path: options.path, times: options.times ?? Infinity, error: options.error ?? `${op} zawiódł` });
  }

  /** Every operation works again: the failures set by `fail` are dropped. */
  heal(): void {
    this.rules = [];
  }

  /**
   * Holds the next call of `op` (on `path`) before it acts; `reached` resolves
   * when the call arrives, `release` lets it go on.
   */
  hold(op: FsOperation, path?: string | RegExp): { reached: Promise<void>; release: () => void } {
    let release!: () => void;
    let reached!: () => void;
    const gate = new Promise<void>((done) => (release = done));
    const arrived = new Promise<void>((done) => (reached = done));
    this.holds.push({ op, path, gate, reached });
    return { reached: arrived, release };
  }

  /**
   * Counting from now, the k-th operation (1 for the next) and every later
   * one fail as if the process had been killed: a write, append or copy cut
   * at that moment leaves the first half of its bytes; nothing later acts.
   */
  crashAt(k: number): void {
    this.counted = 0;
    this.crashPoint = k;
  }

  /** The operations made since the crash point was last set (or cleared). */
  operationsSinceMark(): number {
    return this.counted;
  }

  /** Starts counting operations afresh, without a crash point. */
  mark(): void {
    this.counted = 0;
    this.crashPoint = null;
  }

  /** A separate folder holding the same files and folders, without rules, holds or calls: the disk after a restart. */
  clone(): MemoryFolderFs {
    const copy = new MemoryFolderFs();
    for (const dir of this.dirs) copy.dirs.add(dir);
    for (const [path, bytes] of this.files) copy.files.set(path, bytes.slice());
    return copy;
  }

  text(path: string): string | undefined {
    const bytes = this.files.get(path);
    return bytes === undefined ? undefined : decoder.decode(bytes);
  }

  putText(path: string, text: string): void {
    this.makeDirs(parentOf(path));
    this.files.set(path, encoder.encode(text));
  }

  private makeDirs(folder: string): void {
    for (let dir = folder; dir !== '/' && dir !== ''; dir = parentOf(dir)) this.dirs.add(dir);
  }

  /** Whether this operation is the one the process dies in, or a later one. */
  private dead(): boolean {
    this.counted += 1;
    return this.crashPoint !== null && this.counted >= this.crashPoint;
  }

  /** Leaves the first half of `bytes` at `path` when its folder is there, as a write cut short does. */
  private cutShort(path: string, bytes: Uint8Array): void {
    if (this.dirs.has(parentOf(path)) && !this.dirs.has(path)) this.files.set(path, bytes.slice(0, Math.floor(bytes.length / 2)));
  }

  /**
   * Every operation passes here before it acts. `partial` is what a write of
   * this operation leaves when the process dies during it.
   */
  private async enter(op: FsOperation, path: string, partial?: () => void): Promise<void> {
    this.calls.push({ op, path });
    if (this.dead()) {
      if (this.counted === this.crashPoint) partial?.();
      throw `${op} przerwany: proces zakończony`;
    }
    const hold = this.holds.find((candidate) => candidate.op === op && matches(candidate.path, path));
    if (hold) {
      this.holds.splice(this.holds.indexOf(hold), 1);
      hold.reached();
      await hold.gate;
    }
    const rule = this.rules.find((candidate) => candidate.op === op && candidate.times > 0 && matches(candidate.path, path));
    if (rule) {
      rule.times -= 1;
      throw typeof rule.error === 'string' ? rule.error : rule.error(path);
    }
  }

  private missing(what: string, path: string): string {
    return `Nie udało się ${what} ${path}: nie ma takiego pliku ani folderu`;
  }

  private below(folder: string): string[] {
    const prefix = folder === '/' ? '/' : `${folder}/`;
    return [...this.files.keys(), ...this.dirs].filter((entry) => entry.startsWith(prefix) && entry !== folder);
  }

  private putFile(path: string, bytes: Uint8Array): void {
    if (!this.dirs.has(parentOf(path)) || this.dirs.has(path)) throw this.missing('zapisać pliku', path);
    this.files.set(path, bytes.slice());
  }

  async exists(path: string): Promise<boolean> {
    await this.enter('exists', path);
    return this.files.has(path) || this.dirs.has(path);
  }

  async readText(path: string): Promise<string> {
    await this.enter('readText', path);
    const bytes = this.files.get(path);
    if (bytes === undefined) throw this.missing('odczytać pliku', path);
    return decoder.decode(bytes);
  }

  async writeText(path: string, text: string): Promise<void> {
    const bytes = encoder.encode(text);
    await this.enter('writeText', path, () => this.cutShort(path, bytes));
    this.putFile(path, bytes);
  }

  /**
   * Each file as the host writes it: the temporary file, the rename over the
   * file, and the temporary file's removal when either fails. The files go
   * side by side, each its own sequence of operations.
   */
  async writeMany(files: readonly FileWrite[]): Promise<(string | null)[]> {
    return Promise.all(
      files.map(async ({ path, data }) => {
        const tmp = tmpPathFor(path);
        try {
          if (typeof data === 'string') await this.writeText(tmp, data);
          else await this.writeBytes(tmp, data);
          await this.rename(tmp, path);
          return null;
        } catch (failure) {
          await this.remove(tmp).catch(() => undefined);
          // As the host answers: of the file written, not of its temporary file.
          return errorText(toldOfTarget(failure, tmp, path));
        }
      }),
    );
  }

  async readBytes(path: string): Promise<Uint8Array> {
    await this.enter('readBytes', path);
    const bytes = this.files.get(path);
    if (bytes === undefined) throw this.missing('odczytać pliku', path);
    return bytes.slice();
  }

  async writeBytes(path: string, bytes: Uint8Array): Promise<void> {
    await this.enter('writeBytes', path, () => this.cutShort(path, bytes));
    this.putFile(path, bytes);
  }

  async appendBytes(path: string, bytes: Uint8Array): Promise<void> {
    await this.enter('appendBytes', path, () => {
      const old = this.files.get(path);
      if (old !== undefined) this.files.set(path, new Uint8Array([...old, ...bytes.slice(0, Math.floor(bytes.length / 2))]));
    });
    const old = this.files.get(path);
    if (old === undefined) throw this.missing('zapisać pliku', path);
    const joined = new Uint8Array(old.length + bytes.length);
    joined.set(old);
    joined.set(bytes, old.length);
    this.files.set(path, joined);
  }

  async copy(from: string, to: string): Promise<void> {
    await this.enter('copy', from, () => {
      const source = this.files.get(from);
      if (source !== undefined) this.cutShort(to, source);
    });
    const bytes = this.files.get(from);
    if (bytes === undefined) throw this.missing('skopiować pliku', from);
    this.putFile(to, bytes);
  }

  async rename(from: string, to: string): Promise<void> {
    await this.enter('rename', from);
    if (!this.dirs.has(parentOf(to))) throw this.missing('przenieść', to);
    const bytes = this.files.get(from);
    if (bytes !== undefined) {
      if (this.dirs.has(to)) throw `Nie udało się przenieść ${from}: cel jest folderem`;
      this.files.delete(from);
      this.files.set(to, bytes);
      return;
    }
    if (!this.dirs.has(from)) throw this.missing('przenieść', from);
    for (const entry of [from, ...this.below(from)]) {
      const moved = to + entry.slice(from.length);
      if (this.files.has(entry)) {
        this.files.set(moved, this.files.get(entry)!);
        this.files.delete(entry);
      } else {
        this.dirs.delete(entry);
        this.dirs.add(moved);
      }
    }
  }

  async remove(path: string, options: { recursive?: boolean } = {}): Promise<void> {
    await this.enter('remove', path);
    if (this.files.delete(path)) return;
    if (!this.dirs.has(path)) throw this.missing('usunąć', path);
    const inside = this.below(path);
    if (inside.length > 0 && !options.recursive) throw `Nie udało się usunąć ${path}: folder nie jest pusty`;
    for (const entry of inside) {
      this.files.delete(entry);
      this.dirs.delete(entry);
    }
    this.dirs.delete(path);
  }

  async mkdir(path: string): Promise<void> {
    await this.enter('mkdir', path);
    if (this.files.has(path)) throw `Nie udało się utworzyć folderu ${path}: już istnieje`;
    this.makeDirs(path);
  }

  async list(path: string): Promise<FolderEntry[]> {
    await this.enter('list', path);
    if (!this.dirs.has(path)) throw this.missing('odczytać folderu', path);
    const prefix = path === '/' ? '/' : `${path}/`;
    return this.below(path)
      .filter((entry) => !entry.slice(prefix.length).includes('/'))
      .map((entry) => ({ name: entry.slice(prefix.length), dir: this.dirs.has(entry) }));
  }
}

const escapeForPattern = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

/** The temporary files of writes to `path` ("<path>.<8 hex digits>.tmp"), for `fail` and `hold`. */
export function tmpOf(path: string): RegExp {
  return new RegExp(`^${escapeForPattern(path)}\\.[0-9a-f]{8}\\.tmp$`);
}

/** A temporary file's path without the random part of its name, so a list of calls reads the same in every run. */
export function plainTmp(path: string): string {
  return path.replace(/\.[0-9a-f]{8}\.tmp$/, '.tmp');
}
