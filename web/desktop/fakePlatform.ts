// A scripted DesktopPlatform for tests of the desktop session: the folder is
// a MemoryFolderFs, dialogs answer from a list, and every call that reaches
// the host or changes the folder is written to one log in order.
import type { FetchedImage } from './imageReply';
import { closeAllowed, type CloseHandler, type DesktopPlatform } from './desktopPlatform';
import type { FolderFs } from './folderFs';
import { plainTmp, type MemoryFolderFs } from './memoryFolderFs';

const LOGGED_FS: readonly (keyof FolderFs)[] = ['writeText', 'writeBytes', 'appendBytes', 'copy', 'rename', 'remove', 'mkdir'];

export class FakePlatform implements DesktopPlatform {
  /** Host calls and folder changes, in order: "saveRoot /m", "rename /m/a.json.tmp", "allow_exit" ... */
  readonly log: string[] = [];
  /** Answers of the folder dialog in turn: a folder, null (cancelled) or a failure. */
  readonly picks: (string | null | Error)[] = [];
  /** Folders `grant` accepts (with everything under them); the canonical path is the folder as given. */
  readonly granted = new Set<string>();
  /** When set, `reveal` fails with it. */
  revealFailure: string | null = null;
  saveRootFailure: string | null = null;
  saved: string | null;
  machine = 'komputer-1';
  closeHandler: CloseHandler | null = null;
  readonly fs: FolderFs;

  constructor(
    readonly memory: MemoryFolderFs,
    saved: string | null = null,
  ) {
    this.saved = saved;
    const log = this.log;
    this.fs = new Proxy(memory, {
      get(target, name: keyof FolderFs, proxy) {
        const member = (target as FolderFs)[name] as unknown;
        if (typeof member !== 'function') return member;
        return (...args: unknown[]) => {
          if (LOGGED_FS.includes(name)) log.push(`${name} ${plainTmp(String(args[0]))}`);
          // Called on the proxy, so that the operations a several-file write is made of are logged one by one.
          return (member as (...a: unknown[]) => unknown).apply(proxy, args);
        };
      },
    });
  }

  /** Log entries from `index` on that match the pattern. */
  since(index: number, pattern: RegExp = /./): string[] {
    return this.log.slice(index).filter((entry) => pattern.test(entry));
  }

  async pickFolder(title: string): Promise<string | null> {
    this.log.push(`pickFolder ${title}`);
    const answer = this.picks.shift();
    if (answer === undefined) throw new Error('Test nie przygotował odpowiedzi okna wyboru folderu.');
    if (answer instanceof Error) throw answer.message;
    if (answer !== null) this.granted.add(answer);
    return answer;
  }

  async grant(path: string): Promise<string> {
    this.log.push(`grant ${path}`);
    for (const folder of this.granted) {
      if (path === folder || path.startsWith(`${folder}/`)) return path;
    }
    throw `Brak dostępu do folderu: ${path}`;
  }

  async loadRoot(): Promise<string | null> {
    return this.saved;
  }

  async saveRoot(path: string): Promise<void> {
    this.log.push(`saveRoot ${path}`);
    if (this.saveRootFailure !== null) throw this.saveRootFailure;
    this.saved = path;
  }

  async machineId(): Promise<string> {
    return this.machine;
  }

  async reveal(path: string): Promise<void> {
    this.log.push(`reveal ${path}`);
    if (this.revealFailure !== null) throw this.revealFailure;
  }

  async revealFile(path: string): Promise<void> {
    this.log.push(`revealFile ${path}`);
  }

  async openUrl(url: string): Promise<void> {
    this.log.push(`openUrl ${url}`);
  }

  async saveFile(_blob: Blob, name: string): Promise<string | null> {
    this.log.push(`saveFile ${name}`);
    return null;
  }

  async revealSaved(path: string): Promise<void> {
    this.log.push(`revealSaved ${path}`);
  }

  async fetchImage(url: string): Promise<FetchedImage> {
    throw new Error(`fetchImage ${url}: brak w teście`);
  }

  async onCloseRequested(handler: CloseHandler): Promise<void> {
    this.log.push('onCloseRequested');
    this.closeHandler = handler;
  }

  async closeWindow(): Promise<void> {
    this.log.push('allow_exit');
    this.log.push('closeWindow');
  }

  reload(): void {
    this.log.push('reload');
  }

  /** A click on the window's close button, as the host answers it: true when the window went. */
  async requestClose(): Promise<boolean> {
    if (this.closeHandler === null) {
      this.log.push('destroy');
      return true;
    }
    const allowed = await closeAllowed(this.closeHandler);
    if (allowed) this.log.push('allow_exit', 'destroy');
    return allowed;
  }
}
