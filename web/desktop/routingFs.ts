// Case folders outside the root are reached through the virtual folder
// "<root>/~zewn/<escaped case id>": this adapter maps such paths onto the
// outside folder and passes every other path on unchanged.
import { EXTERNAL_PREFIX } from './caseFolders';
import { escapeId } from './escapeId';
import { errorText } from './errorText';
import type { FileWrite, FolderEntry, FolderFs, ManyRead } from './folderFs';
import { forgetFolder } from './madeFolders';

export class RoutingFs implements FolderFs {
  readonly prefix: string;
  /** Escaped case id → absolute outside folder. */
  private readonly routes = new Map<string, string>();

  /** Present when the inner adapter reads several files in one request. */
  readonly readMany?: (paths: readonly string[]) => Promise<ManyRead[]>;

  /** Present when the inner adapter writes several files in one request. */
  readonly writeMany?: (files: readonly FileWrite[]) => Promise<(string | null)[]>;

  constructor(
    readonly inner: FolderFs,
    root: string,
  ) {
    this.prefix = `${root}/${EXTERNAL_PREFIX}/`;
    const readMany = inner.readMany?.bind(inner);
    if (readMany !== undefined) this.readMany = (paths) => this.routedReadMany(paths, readMany);
    const writeMany = inner.writeMany?.bind(inner);
    if (writeMany !== undefined) this.writeMany = (files) => this.routedWriteMany(files, writeMany);
  }

  /** A path without a route gets its own error; the other files are written together. */
  private async routedWriteMany(
    files: readonly FileWrite[],
    writeMany: NonNullable<FolderFs['writeMany']>,
  ): Promise<(string | null)[]> {
    const answers: (string | null | undefined)[] = [];
    const routed: FileWrite[] = [];
    for (const file of files) {
      try {
        routed.push({ path: this.resolve(file.path), data: file.data });
        answers.push(undefined);
      } catch (failure) {
        answers.push(errorText(failure));
      }
    }
    const written = routed.length > 0 ? await writeMany(routed) : [];
    let next = 0;
    return answers.map((answer) => (answer === undefined ? written[next++] : answer));
  }

  /** A path without a route gets its own error; the others are read together. */
  private async routedReadMany(paths: readonly string[], readMany: NonNullable<FolderFs['readMany']>): Promise<ManyRead[]> {
    const reads: (ManyRead | null)[] = [];
    const routed: string[] = [];
    for (const path of paths) {
      try {
        routed.push(this.resolve(path));
        reads.push(null);
      } catch (failure) {
        reads.push({ kind: 'error', error: errorText(failure) });
      }
    }
    const answers = routed.length > 0 ? await readMany(routed) : [];
    let next = 0;
    return reads.map((read) => read ?? answers[next++]);
  }

  /** From now on the case's virtual folder is `folder`; what was made under it before is made again there. */
  route(caseId: string, folder: string): void {
    const escapedId = escapeId(caseId);
    this.routes.set(escapedId, folder.replace(/[/\\]+$/, ''));
    forgetFolder(this, `${this.prefix}${escapedId}`);
  }

  /** The real path behind a path; fails for a virtual case folder without a route. */
  resolve(path: string): string {
    if (!path.startsWith(this.prefix)) return path;
    const rest = path.slice(this.prefix.length);
    const slash = rest.indexOf('/');
    const escapedId = slash < 0 ? rest : rest.slice(0, slash);
    const folder = this.routes.get(escapedId);
    if (folder === undefined) throw new Error(`Nieznany folder quovr: ${escapedId}`);
    return slash < 0 ? folder : folder + rest.slice(slash);
  }

  async exists(path: string): Promise<boolean> {
    return this.inner.exists(this.resolve(path));
  }
  async readText(path: string): Promise<string> {
    return this.inner.readText(this.resolve(path));
  }
  async writeText(path: string, text: string): Promise<void> {
    return this.inner.writeText(this.resolve(path), text);
  }
  async readBytes(path: string): Promise<Uint8Array> {
    return this.inner.readBytes(this.resolve(path));
  }
  async writeBytes(path: string, bytes: Uint8Array): Promise<void> {
    return this.inner.writeBytes(this.resolve(path), bytes);
  }
  async appendBytes(path: string, bytes: Uint8Array): Promise<void> {
    return this.inner.appendBytes(this.resolve(path), bytes);
  }
  async copy(from: string, to: string): Promise<void> {
    return this.inner.copy(this.resolve(from), this.resolve(to));
  }
  async rename(from: string, to: string): Promise<void> {
    return this.inner.rename(this.resolve(from), this.resolve(to));
  }
  async remove(path: string, options?: { recursive?: boolean }): Promise<void> {
    return this.inner.remove(this.resolve(path), options);
  }
  async mkdir(path: string): Promise<void> {
    return this.inner.mkdir(this.resolve(path));
  }
  async list(path: string): Promise<FolderEntry[]> {
    return this.inner.list(this.resolve(path));
  }
}
