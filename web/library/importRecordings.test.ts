import { beforeEach, describe, expect, it, vi } from 'vitest';
import { db } from '../model/localDatabase';
import type { BoardElement } from '../model/boardRecords';
import type { MediaProber } from '../media/probeMedia';
import { workspaceStore } from '../model/workspaceStore';
import { importRecordings } from './importRecordings';

/** Reads one fixed length from every file; the test may hold each open until it lets go. */
let held: Array<() => void> = [];
let holding = false;
const prober: MediaProber = {
  async open() {
    if (holding) await new Promise<void>((resolve) => held.push(resolve));
    return { duration: 5, width: 0, height: 0, grab: async () => null, close: () => undefined };
  },
};

const file = (name: string, type: string) => new File(['x'], name, { type });
let caseId: string;
let boardId: string;
const elements = (id = boardId) => workspaceStore.getState().boards[id].elements;
const placed = (list: BoardElement[]) =>
  list.map((el) => (el.kind === 'recording' ? [el.title, el.x, el.y, el.width, el.height] : el.kind));

beforeEach(async () => {
  await db.open();
  await db.media.clear();
  held = [];
  holding = false;
  workspaceStore.setState({ cases: [], boards: {}, activeBoardId: null, selection: [], toasts: [], tool: 'select' });
  caseId = workspaceStore.getState().createCase('Sprawa');
  boardId = workspaceStore.getState().createBoard(caseId, 'Tablica');
  workspaceStore.getState().openBoard(boardId);
});

describe('importRecordings', () => {
  it('cascades the cards of the files that went in without a gap, in one undo step, selected, the tool unchanged', async () => {
    workspaceStore.getState().setTool('note');
    const files = [file('rozmowa.mp3', 'audio/mpeg'), file('notatki.txt', 'text/plain'), file('.webm', 'video/webm')];
    await importRecordings(files, { x: 100, y: 200 }, false, prober);
    const cards = elements();
    expect(placed(cards)).toEqual([
      ['rozmowa', 100, 200, 320, 120],
      ['.webm', 130, 230, 320, 240],
    ]);
    const stored = await db.media.toArray();
    expect(stored.map((r) => [r.name, r.caseId]).sort()).toEqual([
      ['.webm', caseId],
      ['rozmowa.mp3', caseId],
    ]);
    expect(cards.map((c) => c.kind === 'recording' && c.mediaId).sort()).toEqual(stored.map((r) => r.id).sort());
    expect(workspaceStore.getState().toasts.map((t) => t.text)).toEqual([
      'Nieobsługiwany format nagrania. Obsługiwane: MP4, WEBM, MOV, M4V, MP3, WAV, M4A, OGG, OPUS, FLAC.',
    ]);
    expect(workspaceStore.getState().selection).toEqual(cards.map((c) => c.id));
    expect(workspaceStore.getState().tool).toBe('note');
    workspaceStore.getState().undo();
    expect(elements()).toEqual([]);
  });

  it('centres the first card on the point when asked', async () => {
    await importRecordings([file('a.mp4', 'video/mp4'), file('b.wav', 'audio/wav')], { x: 0, y: 0 }, true, prober);
    expect(placed(elements())).toEqual([
      ['a', -160, -120, 320, 240],
      ['b', -130, -30, 320, 120],
    ]);
  });

  it('adds no card anywhere when the board is switched meanwhile, the recordings staying stored', async () => {
    const other = workspaceStore.getState().createBoard(caseId, 'Druga');
    holding = true;
    const run = importRecordings([file('a.mp4', 'video/mp4'), file('b.mp4', 'video/mp4')], { x: 0, y: 0 }, false, prober);
    await vi.waitFor(() => expect(held).toHaveLength(1));
    workspaceStore.getState().openBoard(other);
    held.shift()?.();
    await vi.waitFor(() => expect(held).toHaveLength(1));
    held.shift()?.();
    await run;
    expect([elements(boardId), elements(other)]).toEqual([[], []]);
    expect((await db.media.toArray()).map((r) => [r.name, r.caseId]).sort()).toEqual([
      ['a.mp4', caseId],
      ['b.mp4', caseId],
    ]);
  });

  it('does nothing without an open board', async () => {
    workspaceStore.setState({ activeBoardId: null });
    await importRecordings([file('a.mp4', 'video/mp4')], { x: 0, y: 0 }, false, prober);
    expect(await db.media.count()).toBe(0);
  });
});
