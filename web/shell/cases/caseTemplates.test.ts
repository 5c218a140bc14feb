import { describe, expect, it, vi } from 'vitest';
import type { Board, HeadingElement } from '../../model/boardRecords';
import { createWorkspaceStore } from '../../model/workspaceStore';
import { caseNameFrom, createCaseFromTemplate, type TemplateServices } from './caseTemplates';
import { noPersistence } from '../../model/workspaceFixtures';

/** Services over a fresh workspace store; frames run when `frames` is drained. */
function services(extra: Partial<TemplateServices> = {}) {
  const workspace = createWorkspaceStore(noPersistence);
  const frames: (() => void)[] = [];
  const value: TemplateServices = {
    workspace,
    maps: {},
    timelines: {},
    headingFont: 'caveat-brush',
    open: (boardId) => workspace.getState().openBoard(boardId),
    fit: vi.fn(),
    nextFrame: (run) => frames.push(run),
    ...extra,
  };
  return { ...value, frames };
}

const onlyBoard = (s: ReturnType<typeof services>): Board => Object.values(s.workspace.getState().boards)[0];

describe('createCaseFromTemplate', () => {
  it('"Zabójstwo": four headings on the grid, a chronicle card under them, no undo step', () => {
    const timelines = { createTimeline: vi.fn(() => 't1') };
    const createMap = vi.fn(() => 'm1');
    const s = services({ timelines, maps: { createMap } });
    const caseId = createCaseFromTemplate('homicide', '  Sprawa Nowaka ', s);
    const state = s.workspace.getState();
    expect(state.cases.map((c) => [c.id, c.name])).toEqual([[caseId, 'Sprawa Nowaka']]);
    const board = onlyBoard(s);
    expect(board).toMatchObject({ name: 'Tablica główna', caseId, parentBoardId: null });
    expect(board.elements.map((e) => [e.kind, 'x' in e ? e.x : null, 'y' in e ? e.y : null])).toEqual([
      ['heading', 0, 0],
      ['heading', 420, 0],
      ['heading', 0, 260],
      ['heading', 420, 260],
      ['chronicleCard', 0, 520],
    ]);
    const headings = board.elements.filter((e): e is HeadingElement => e.kind === 'heading');
    expect(headings.map((h) => [h.text, h.width, h.font])).toEqual([
      ['Ofiara', 400, 'caveat-brush'],
      ['Podejrzani', 400, 'caveat-brush'],
      ['Świadkowie', 400, 'caveat-brush'],
      ['Dowody', 400, 'caveat-brush'],
    ]);
    expect(board.elements.map((e) => e.z)).toEqual([1, 2, 3, 4, 5]);
    expect(timelines.createTimeline).toHaveBeenCalledWith(caseId, 'Ostatnie godziny ofiary');
    expect(createMap).not.toHaveBeenCalled();
    expect(state.activeBoardId).toBe(board.id);
    expect(state.canUndo()).toBe(false);
  });

  it.each([
    ['empty', 0, null, null],
    ['heist', 5, 'Mapa zdarzenia', 'Przebieg napadu'],
    ['gang', 4, 'Terytorium', null],
    ['trafficking', 4, 'Trasy', null],
    ['no-such-template', 0, null, null],
  ])('template %s: %i cards, map %s, timeline %s', (id, cards, mapName, timelineName) => {
    const createMap = vi.fn(() => 'm1');
    const createTimeline = vi.fn(() => 't1');
    const s = services({ maps: { createMap }, timelines: { createTimeline } });
    const caseId = createCaseFromTemplate(id, 'X', s);
    expect(onlyBoard(s).elements).toHaveLength(cards);
    expect(createMap.mock.calls).toEqual(mapName ? [[caseId, mapName]] : []);
    expect(createTimeline.mock.calls).toEqual(timelineName ? [[caseId, timelineName]] : []);
  });

  it('without the maps and timelines stores the case is made all the same', () => {
    const s = services();
    createCaseFromTemplate('heist', 'X', s);
    expect(onlyBoard(s).elements).toHaveLength(5);
  });

  it('fits the view at once, and again on the next frame only while the board is still open', () => {
    const s = services();
    createCaseFromTemplate('gang', 'A', s);
    expect(s.fit).toHaveBeenCalledTimes(1);
    s.frames.shift()!();
    expect(s.fit).toHaveBeenCalledTimes(2);
    createCaseFromTemplate('gang', 'B', s);
    s.workspace.getState().openBoard(Object.values(s.workspace.getState().boards)[0].id);
    s.frames.shift()!();
    expect(s.fit).toHaveBeenCalledTimes(3);
  });

  it.each([
    ['   ', 'Nowe quovra'],
    ['', 'Nowe quovra'],
    [' Sprawa ', 'Sprawa'],
    ['x'.repeat(2100), 'x'.repeat(2000)],
  ])('the name %j becomes %j', (typed, expected) => {
    expect(caseNameFrom(typed)).toBe(expected);
  });
});
