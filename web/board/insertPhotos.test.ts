// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { ImageRecord } from '../model/registryRecords';
import { abandonImports } from '../model/runningImports';
import { workspaceStore } from '../model/workspaceStore';
import { WAIT } from '../testDeadline';
import { resetPaletteStores, toastTexts } from '../shell/palette/paletteFixtures';

// Each file's import is settled by the test: by name, a size, an import error or another failure.
const outcomes = new Map<string, { width: number; height: number } | Error>();
let pending: Array<() => void> = [];
let holdImports = false;
vi.mock('../media/imageImport', async (importOriginal) => {
  const real = await importOriginal<typeof import('../media/imageImport')>();
  return {
    ...real,
    importImageFile: vi.fn(async (file: File, caseId: string | null, _decoder: unknown, signal?: AbortSignal): Promise<ImageRecord> => {
      if (holdImports) {
        // Held until the test lets it go, or given up as the real import is.
        await new Promise<void>((resolve, reject) => {
          pending.push(resolve);
          signal?.addEventListener('abort', () => reject(signal.reason));
        });
      }
      const outcome = outcomes.get(file.name);
      if (outcome instanceof Error) throw outcome;
      const size = outcome ?? { width: 640, height: 480 };
      return { id: `img-${file.name}`, caseId, blob: file, mime: 'image/png', name: file.name, createdAt: 1, ...size };
    }),
  };
});

const { ImageImportError } = await import('../media/imageImport');
const { insertPhotos } = await import('./insertPhotos');

const file = (name: string) => new File(['x'], name, { type: 'image/png' });
let caseId: string;
let boardId: string;
const elements = (id = boardId) => workspaceStore.getState().boards[id].elements;

beforeEach(() => {
  resetPaletteStores();
  outcomes.clear();
  pending = [];
  holdImports = false;
  caseId = workspaceStore.getState().createCase('Sprawa');
  boardId = workspaceStore.getState().createBoard(caseId, 'Tablica');
  workspaceStore.getState().openBoard(boardId);
});

describe('insertPhotos', () => {
  it('puts the photos made at offsets 0 and 30 when the second of three fails, in one undo step, selected', async () => {
    outcomes.set('b.png', new ImageImportError('Nie udało się odczytać zdjęcia.'));
    outcomes.set('c.png', { width: 100, height: 400 });
    workspaceStore.getState().setTool('note');
    await insertPhotos([file('a.png'), file('b.png'), file('c.png')], { x: 10, y: 20 });
    const photos = elements();
    expect(photos.map((p) => (p.kind === 'photo' ? [p.imageId, p.x, p.y, p.width, p.height] : null))).toEqual([
      ['img-a.png', 10, 20, 320, 240],
      ['img-c.png', 40, 50, 80, 320],
    ]);
    expect(toastTexts()).toEqual([['error', 'Nie udało się odczytać zdjęcia.']]);
    expect(workspaceStore.getState().selection).toEqual(photos.map((p) => p.id));
    expect(workspaceStore.getState().tool).toBe('note');
    workspaceStore.getState().undo();
    expect(elements()).toEqual([]);
  });

  it('centres each photo on its spot when asked, and words an unexpected failure itself', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    outcomes.set('zly.png', new Error('QuotaExceededError'));
    await insertPhotos([file('zly.png'), file('a.png')], { x: 0, y: 0 }, true);
    const [photo] = elements();
    expect(photo).toMatchObject({ x: -160, y: -120, width: 320, height: 240 });
    expect(toastTexts()).toEqual([['error', 'Nie udało się dodać zdjęcia.']]);
  });

  it('adds nothing to either board when the board is switched during the import', async () => {
    const other = workspaceStore.getState().createBoard(caseId, 'Druga');
    holdImports = true;
    const run = insertPhotos([file('a.png')], { x: 0, y: 0 });
    await vi.waitFor(() => expect(pending).toHaveLength(1));
    workspaceStore.getState().openBoard(other);
    pending.forEach((resolve) => resolve());
    await run;
    expect(elements(boardId)).toEqual([]);
    expect(elements(other)).toEqual([]);
    expect(workspaceStore.getState().canUndo()).toBe(false);
  });

  it('given up while a photo is stored, ends at once with the cards of the photos stored before it', async () => {
    const run = insertPhotos([file('a.png'), file('b.png'), file('c.png')], { x: 0, y: 0 });
    holdImports = true;
    // The first goes through; the second is held.
    await vi.waitFor(() => expect(pending).toHaveLength(1));
    const given = abandonImports(WAIT.timeout);
    expect(await given).toBe(true);
    await run;
    expect(elements().map((p) => (p.kind === 'photo' ? p.imageId : null))).toEqual(['img-a.png']);
    expect(toastTexts()).toEqual([]);
  });

  it('adds nothing when no photo was made or no board is open', async () => {
    outcomes.set('a.png', new ImageImportError('Nieobsługiwany format zdjęcia. Obsługiwane: PNG, JPG, WEBP, GIF.'));
    await insertPhotos([file('a.png')], { x: 0, y: 0 });
    expect(workspaceStore.getState().canUndo()).toBe(false);
    workspaceStore.setState({ activeBoardId: null });
    await insertPhotos([file('b.png')], { x: 0, y: 0 });
    expect(elements()).toEqual([]);
  });
});
