import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { AskOptions } from './askOptions';
import { lockPath, SETTLE_MS } from './folderLock';
import {
  DECLINED_SCREEN_TEXT,
  heartbeatErrorMessage,
  LOADING_SCREEN_TEXT,
  lockPrompt,
  RACE_SCREEN_TEXT,
  takeFolder,
  type TakeFolderOptions,
} from './folderTakeover';
import { noteLeftLock, wasLeftOnClosing } from './leftLocks';
import { MemoryFolderFs } from './memoryFolderFs';

const ROOT = 'C:\\Users\\ala\\Morvenna';
const NOW = Date.UTC(2031, 0, 2);
let fs: MemoryFolderFs;

/** Local storage as the window keeps it. */
function memoryStorage(): Pick<Storage, 'getItem' | 'setItem' | 'removeItem'> {
  const items = new Map<string, string>();
  return {
    getItem: (key) => items.get(key) ?? null,
    setItem: (key, value) => void items.set(key, value),
    removeItem: (key) => void items.delete(key),
  };
}

beforeEach(() => {
  vi.stubGlobal('localStorage', memoryStorage());
  vi.useFakeTimers();
  vi.setSystemTime(NOW);
  fs = new MemoryFolderFs(ROOT);
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

function lockOf(instance: string, host: string, age = 1000) {
  fs.putText(lockPath(ROOT), JSON.stringify({ instance, host, heartbeat: NOW - age }));
}

function options(answer: number) {
  const asked: AskOptions[] = [];
  const screens: string[] = [];
  const closeWindow = vi.fn(async () => {});
  const taking: TakeFolderOptions = {
    fs,
    root: ROOT,
    instance: 'A',
    machineId: 'komputer-1',
    callbacks: { onLost: vi.fn(), onHeartbeatError: vi.fn() },
    ask: async (question) => {
      asked.push(question);
      return answer;
    },
    closeWindow,
    showScreen: (text) => screens.push(text),
  };
  return { taking, asked, screens, closeWindow };
}

async function run(taking: TakeFolderOptions) {
  const result = takeFolder(taking);
  await vi.advanceTimersByTimeAsync(SETTLE_MS);
  return result;
}

describe('taking the folder at start', () => {
  it('takes a free folder without asking', async () => {
    const { taking, asked, screens } = options(0);
    const result = await run(taking);
    expect(result.kind).toBe('taken');
    expect(asked).toEqual([]);
    expect(screens).toEqual([LOADING_SCREEN_TEXT]);
    expect(JSON.parse(fs.text(lockPath(ROOT))!)).toEqual({ instance: 'A', host: 'komputer-1', heartbeat: NOW });
    if (result.kind === 'taken') await result.handle.release();
  });

  it('asks about a leftover lock of this computer and takes the folder on "Przejmij"', async () => {
    lockOf('B', 'komputer-1');
    const { taking, asked } = options(1);
    const result = await run(taking);
    expect(asked).toEqual([
      {
        title: 'Poprzednie uruchomienie nie zostało zamknięte',
        text:
          'Morvenna nie zamknęło się poprawnie (np. awaria lub wyłączenie komputera) i folder quovr został zablokowany:\n' +
          'C:\\Users\\ala\\Morvenna\n\nPrzejąć go i pracować dalej?',
        buttons: ['Zamknij', 'Przejmij'],
        cancel: 0,
      },
    ]);
    expect(result.kind).toBe('taken');
    expect(JSON.parse(fs.text(lockPath(ROOT))!).instance).toBe('A');
    if (result.kind === 'taken') await result.handle.release();
  });

  it('takes back without asking a lock this computer\'s window left when the folder refused its removal, and forgets it', async () => {
    lockOf('B', 'komputer-1');
    noteLeftLock(ROOT, 'B', 'komputer-1');
    const { taking, asked } = options(0);
    const result = await run(taking);
    expect(asked).toEqual([]);
    expect(result.kind).toBe('taken');
    expect(JSON.parse(fs.text(lockPath(ROOT))!).instance).toBe('A');
    expect(wasLeftOnClosing(ROOT, { instance: 'B', host: 'komputer-1', heartbeat: 0 })).toBe(false);
    if (result.kind === 'taken') await result.handle.release();
  });

  it.each([
    ['another window of this computer', 'C', 'komputer-1', ROOT],
    ['a window left in another folder', 'B', 'komputer-1', '/inny/folder'],
    ['a window of another computer', 'B', 'komputer-2', ROOT],
  ])('still asks about a lock of %s', async (_name, instance, host, root) => {
    lockOf(instance, host);
    noteLeftLock(root, 'B', 'komputer-1');
    const { taking, asked } = options(0);
    expect(await run(taking)).toEqual({ kind: 'declined' });
    expect(asked).toHaveLength(1);
  });

  it.each([0, 2])('answer %i keeps the other window\'s folder: nothing written, the window closes', async (answer) => {
    lockOf('B', '');
    const before = fs.text(lockPath(ROOT));
    const { taking, asked, screens, closeWindow } = options(answer);
    expect(await run(taking)).toEqual({ kind: 'declined' });
    expect(asked[0].title).toBe('Folder quovr jest otwarty w innym oknie aplikacji Morvenna');
    expect(asked[0].danger).toBe(1);
    expect(asked[0].buttons).toEqual(['Zamknij', 'Przejmij mimo to']);
    expect(screens).toEqual([DECLINED_SCREEN_TEXT]);
    expect(closeWindow).toHaveBeenCalledOnce();
    expect(fs.text(lockPath(ROOT))).toBe(before);
    expect(fs.calls.some((call) => call.op.startsWith('write') || call.op === 'rename')).toBe(false);
  });

  it('shows the race screen when another window took the folder in the same moment', async () => {
    const { taking, screens } = options(0);
    const rename = fs.rename.bind(fs);
    fs.rename = async (from, to) => {
      await rename(from, to);
      lockOf('B', 'komputer-2', 0);
    };
    expect(await run(taking)).toEqual({ kind: 'race', by: { instance: 'B', host: 'komputer-2', heartbeat: NOW } });
    expect(screens).toEqual([LOADING_SCREEN_TEXT, RACE_SCREEN_TEXT]);
  });

  it('fails the start-up with any other failure', async () => {
    fs.fail('writeText', { error: 'Brak dostępu do ścieżki: x' });
    const { taking } = options(0);
    const failed = expect(takeFolder(taking)).rejects.toBe('Brak dostępu do ścieżki: x');
    await vi.advanceTimersByTimeAsync(SETTLE_MS);
    await failed;
  });

  it('words the other computer\'s lock and a heartbeat failure', () => {
    const prompt = lockPrompt({ instance: 'B', host: 'inny', heartbeat: NOW }, 'komputer-1', '/home/ala/M');
    expect(prompt.text.startsWith('/home/ala/M\n\nTen folder ma otwarte inne okno aplikacji Morvenna — na innym komputerze')).toBe(true);
    expect(heartbeatErrorMessage('Nie udało się zapisać pliku x: brak miejsca')).toBe(
      'Nie udało się odświeżyć blokady folderu quovr: Nie udało się zapisać pliku x: brak miejsca. Inne okno może uznać folder za wolny.',
    );
  });
});
