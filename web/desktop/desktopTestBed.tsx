// A test bed for the desktop start-up and session: an in-memory folder
// behind a scripted platform, scripted prompt answers, a fresh workspace
// store over the page's database, and the start-up's screens rendered into
// a container. One bed per test; `cleanup` stops its timers.
import type { ReactNode } from 'react';
import { flushSync } from 'react-dom';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, vi } from 'vitest';
import type { StoreApi } from 'zustand/vanilla';
import type { Board, Case } from '../model/boardRecords';
import { db } from '../model/localDatabase';
import type { SaveHandler } from '../model/saveBlob';
import { newBoard, newCase } from '../model/recordFactories';
import { storageBackendStore } from '../model/storageBackendStore';
import { resetBasemapsForTests } from '../model/basemaps';
import { createWorkspaceStore } from '../model/workspaceStore';
import { databasePersistence } from '../model/workspaceSaves';
import type { WorkspaceState } from '../model/workspaceTypes';
import type { AskOptions } from './askOptions';
import { defaultCaseDir } from './caseFolders';
import type { DesktopSession, SessionTimeouts } from './desktopSession';
import { FakePlatform } from './fakePlatform';
import { FolderPickerScreen, type FolderPickerScreenProps } from './FolderPickerScreen';
import { putRecord } from './folderFixtures';
import { MemoryFolderFs } from './memoryFolderFs';
import { openFolder } from './openFolder';
import { rootManifestText } from './rootManifest';
import { startDesktop, type DesktopStartDeps } from './startDesktop';

export const ROOT = '/dom/Morvenna';
export const APP_TEXT = 'Aplikacja gotowa';
/** The deadline of a test's wait for the session: generous, since it holds on a loaded machine. */
export const DEADLINE = { timeout: 30_000 };

/** An answer to a prompt: the button index, or a function of the prompt giving it. */
/** A button's index, or a function that answers, given the question and the signal that takes it down. */
export type Answer = number | ((options: AskOptions, withdrawn?: AbortSignal) => number | Promise<number>);

export interface BedOptions {
  /** The root saved in the host's registry; null for the first start. */
  saved?: string | null;
  /** Folders the host has granted before the start. */
  granted?: string[];
  timeouts?: SessionTimeouts;
  /** Other data stores' flush, as the page's registered stores would do it. */
  flushDataStores?: () => Promise<void>;
}

export class DesktopTestBed {
  readonly memory = new MemoryFolderFs(ROOT);
  readonly platform: FakePlatform;
  readonly workspace: StoreApi<WorkspaceState>;
  readonly asked: AskOptions[] = [];
  readonly answers: Answer[] = [];
  readonly container = document.createElement('div');
  session: DesktopSession | null = null;
  /** The save handler the start-up installed. */
  saveHandler: SaveHandler | null = null;
  /** The leave flush the start-up installed. */
  leave: (() => void) | null = null;
  private readonly root: Root;

  constructor(private readonly options: BedOptions = {}) {
    this.platform = new FakePlatform(this.memory, options.saved === undefined ? ROOT : options.saved);
    for (const folder of options.granted ?? [ROOT]) this.platform.granted.add(folder);
    const log = this.platform.log;
    this.workspace = createWorkspaceStore({
      ...databasePersistence,
      putBoard: async (board) => {
        await databasePersistence.putBoard(board);
        log.push(`saved board ${board.id}`);
      },
      putCase: async (record) => {
        await databasePersistence.putCase(record);
        log.push(`saved case ${record.id}`);
      },
    });
    this.workspace.subscribe((state, before) => {
      for (const toast of state.toasts) if (!before.toasts.includes(toast)) log.push(`toast ${toast.text}`);
    });
    document.body.append(this.container);
    this.root = createRoot(this.container);
    storageBackendStore.setState({ api: null, folderStatus: 'idle' });
  }

  deps(): DesktopStartDeps {
    const log = this.platform.log;
    return {
      createPlatform: async () => this.platform,
      db,
      workspace: this.workspace,
      flushDataStores: this.options.flushDataStores ?? (async () => undefined),
      ask: async (options, withdrawn) => {
        this.asked.push(options);
        log.push(`ask ${options.title}`);
        const answer = this.answers.shift();
        if (answer === undefined) throw new Error(`Pytanie bez przygotowanej odpowiedzi: ${options.title}`);
        return typeof answer === 'number' ? answer : answer(options, withdrawn);
      },
      windowInstanceId: () => 'okno-1',
      openFolder: async (options) => {
        const opened = await openFolder(options);
        const close = opened.close.bind(opened);
        opened.close = () => {
          log.push('mirror closed');
          close();
        };
        return opened;
      },
      onLeave: (flush) => {
        this.leave = flush;
      },
      installMediaAddress: () => log.push('media address'),
      setSaveHandler: (handler) => {
        this.saveHandler = handler;
        log.push('save handler');
      },
      setNativeImageFetch: () => log.push('image fetch'),
      timeouts: this.options.timeouts,
    };
  }

  /** The folder-picker screen's pick, as its button calls it. */
  pick(): Promise<string | null> {
    const screen = this.lastNode as { type?: unknown; props?: FolderPickerScreenProps } | null;
    if (screen?.type !== FolderPickerScreen || !screen.props) throw new Error('Nie widać ekranu wyboru folderu.');
    return screen.props.onPick();
  }

  /** What the start-up shows now. */
  shown(): string {
    return this.container.textContent ?? '';
  }

  /** What the start-up rendered last. */
  lastNode: ReactNode = null;

  render = (node: ReactNode): void => {
    this.lastNode = node;
    this.platform.log.push(node === APP_ELEMENT ? 'render app' : 'render screen');
    flushSync(() => this.root.render(node));
  };

  /** Runs the start-up; answers its session (null at a lock screen). */
  async start(): Promise<DesktopSession | null> {
    this.session = await startDesktop(this.render, APP_ELEMENT, this.deps());
    return this.session;
  }

  /** A case with one board, written into the folder as the mirror lays it out. */
  putCase(name = 'Napad na bank'): { record: Case; board: Board; dir: string; boardFile: string } {
    const record = newCase(name);
    const board = newBoard(record.id, 'Tablica główna');
    const caseDirs = new Map([[record.id, defaultCaseDir(record)]]);
    const at = (relative: string) => `${ROOT}/${relative}`;
    putRecord(this.memory, 'cases', record, caseDirs, at);
    const [boardFile] = putRecord(this.memory, 'boards', board, caseDirs, at);
    return { record, board, dir: at(defaultCaseDir(record)), boardFile: at(boardFile) };
  }

  putManifest(caseFolders: [string, string][] = []): void {
    this.memory.putText(`${ROOT}/quovrant.json`, rootManifestText({ format: 1, app: 'Quovrant', caseFolders: new Map(caseFolders) }));
  }

  toasts(): string[] {
    return this.workspace.getState().toasts.map((toast) => toast.text);
  }

  async cleanup(): Promise<void> {
    await this.session?.closeFolder();
    flushSync(() => this.root.unmount());
    this.container.remove();
  }
}

const APP_ELEMENT = <div>{APP_TEXT}</div>;

/**
 * Test beds for the tests of one file: each test makes its own with `bed`;
 * every bed is cleaned up after its test, and the basemap table stays the
 * built-in one (its request answers 404).
 */
export function desktopTestBeds(): (options?: BedOptions) => DesktopTestBed {
  const made: DesktopTestBed[] = [];
  beforeEach(() => {
    resetBasemapsForTests(null);
    vi.stubGlobal('fetch', async () => new Response('', { status: 404 }));
  });
  afterEach(async () => {
    for (const bed of made.splice(0)) await bed.cleanup();
    vi.unstubAllGlobals();
  });
  return (options = {}) => {
    const bed = new DesktopTestBed(options);
    made.push(bed);
    return bed;
  };
}
