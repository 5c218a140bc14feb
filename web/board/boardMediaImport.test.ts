// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { ImageRecord } from '../model/registryRecords';
import { workspaceStore } from '../model/workspaceStore';
import { resetPaletteStores, toastTexts } from '../shell/palette/paletteFixtures';

vi.mock('../media/imageImport', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../media/imageImport')>()),
  importImageFile: vi.fn(
    async (file: File, caseId: string | null): Promise<ImageRecord> => ({
      id: `img-${file.name}`,
      caseId,
      blob: file,
      mime: 'image/png',
      name: file.name,
      createdAt: 1,
      width: 640,
      height: 480,
    }),
  ),
}));

// Recordings are read by a prober that learns nothing: they are stored with duration 0.
vi.mock('../media/probeMedia', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../media/probeMedia')>()),
  mediaProber: { open: async () => Promise.reject(new Error('no metadata')) },
}));

const { dropOnBoard } = await import('./canvas/canvasDrop');
const { handleGlobalPaste } = await import('../shell/keys/globalPaste');

let boardId: string;
const elements = () => workspaceStore.getState().boards[boardId].elements;

/** What a drop or a paste carries: files and no drag types of the page's own. */
const carrying = (files: File[]) => ({ types: ['Files'], files, getData: () => '' }) as unknown as DataTransfer;

async function settled(count: number) {
  await vi.waitFor(() => expect(elements()).toHaveLength(count));
}

beforeEach(() => {
  resetPaletteStores();
  const ws = workspaceStore.getState();
  boardId = ws.createBoard(ws.createCase('Sprawa'), 'Tablica');
  ws.openBoard(boardId);
  ws.setViewport({ x: 100, y: 50, scale: 2 });
});

describe('files reaching the board', () => {
  it('turns dropped images into photos at the drop point and recordings into cards after them', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const files = [
      new File(['a'], 'a.png', { type: 'image/png' }),
      new File(['v'], 'film.mp4', { type: 'video/mp4' }),
      new File(['b'], 'b.webp', { type: 'image/webp' }),
    ];
    dropOnBoard(carrying(files), { x: 300, y: 250 }, workspaceStore.getState().boards[boardId].viewport);
    await settled(3);
    const placed = elements().map((e) =>
      e.kind === 'photo' ? [e.imageId, e.x, e.y] : e.kind === 'recording' ? [e.title, e.x, e.y] : e.kind,
    );
    expect(placed.sort()).toEqual([
      ['film', 160, 160],
      ['img-a.png', 100, 100],
      ['img-b.webp', 130, 130],
    ]);
    expect(toastTexts()).toEqual([]);
  });

  it('turns a pasted image into a photo centred on the insertion point', async () => {
    const event = new Event('paste', { cancelable: true }) as ClipboardEvent;
    Object.defineProperty(event, 'clipboardData', { value: carrying([new File(['a'], 'zrzut.png', { type: 'image/png' })]) });
    handleGlobalPaste(event);
    expect(event.defaultPrevented).toBe(true);
    await settled(1);
    const [photo] = elements();
    if (photo.kind !== 'photo') throw new Error(`a photo was expected, not ${photo.kind}`);
    // No pointer over the canvas: the stage centre (600, 400) is the board point (250, 175).
    expect([photo.x + photo.width / 2, photo.y + photo.height / 2]).toEqual([250, 175]);
  });
});
