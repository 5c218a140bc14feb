// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import type { BoardElement } from '../../model/boardRecords';
import { newNote } from '../../model/elementFactories';
import { workspaceStore } from '../../model/workspaceStore';
import { setStageSize } from '../../model/stageSize';
import { resetPaletteStores } from '../../shell/palette/paletteFixtures';
import { presentationStore } from '../presentation/presentationStore';
import { shellStore } from '../../ui/shellStore';
import { Minimap } from './Minimap';

// jsdom has no pointer events; a mouse event with a pointer id stands in.
beforeAll(() => {
  if (typeof window.PointerEvent === 'function') return;
  class TestPointerEvent extends MouseEvent {
    readonly pointerId: number;
    constructor(type: string, init: PointerEventInit = {}) {
      super(type, init);
      this.pointerId = init.pointerId ?? 1;
    }
  }
  window.PointerEvent = TestPointerEvent as unknown as typeof PointerEvent;
});

const card = (x: number, y: number): BoardElement => ({ ...newNote({ x, y }, 'caveat'), width: 100, height: 100 });

beforeEach(() => {
  resetPaletteStores();
  setStageSize(1000, 800);
  shellStore.getState().setMinimap('on');
  const ws = workspaceStore.getState();
  const boardId = ws.createBoard(ws.createCase('Sprawa'), 'Tablica');
  ws.openBoard(boardId);
  ws.changeBoard((board) => ({ ...board, elements: [card(0, 0), card(900, 500)], viewport: { x: 0, y: 0, scale: 1 } }), {
    record: false,
  });
});

afterEach(() => {
  presentationStore.getState().exit();
  cleanup();
});

const viewport = () => {
  const { boards, activeBoardId } = workspaceStore.getState();
  return boards[activeBoardId ?? ''].viewport;
};
const minimap = () => screen.getByTestId('minimap');
const drawing = () => minimap().querySelector('.minimap-el')?.getAttribute('transform');
const frameX = () => Number(screen.getByTestId('minimap-view').getAttribute('x'));

describe('the minimap', () => {
  it('centres the view under a press and a drag, keeping the scale of the press until release', () => {
    render(<Minimap />);
    // Content 0…1000 × 0…600 and view 1000 × 800 at the origin: scale 1/8, 17.5 px free on each side.
    expect(drawing()).toBe('translate(17.5 0) scale(0.125)');
    expect(minimap().style.bottom).toBe('44px');

    fireEvent.pointerDown(minimap(), { button: 0, clientX: 97.5, clientY: 50, pointerId: 3 });
    expect(viewport()).toEqual({ x: 500 - 640, y: 0, scale: 1 });

    // Dragging right takes the view beyond the content; the picture keeps its scale.
    fireEvent.pointerMove(minimap(), { clientX: 137.5, clientY: 50, pointerId: 3 });
    expect(viewport()).toEqual({ x: 500 - 960, y: 0, scale: 1 });
    expect(drawing()).toBe('translate(17.5 0) scale(0.125)');
    expect(frameX()).toBeCloseTo(17.5 + 460 * 0.125);

    fireEvent.pointerUp(minimap(), { pointerId: 3 });
    expect(drawing()).not.toBe('translate(17.5 0) scale(0.125)');
    // Moves after the release pan nothing.
    fireEvent.pointerMove(minimap(), { clientX: 20, clientY: 20, pointerId: 3 });
    expect(viewport()).toEqual({ x: -460, y: 0, scale: 1 });
  });

  it('ignores presses of other buttons', () => {
    render(<Minimap />);
    fireEvent.pointerDown(minimap(), { button: 2, clientX: 97.5, clientY: 50 });
    fireEvent.pointerMove(minimap(), { clientX: 120, clientY: 50 });
    expect(viewport()).toEqual({ x: 0, y: 0, scale: 1 });
  });

  it('hides with its button, whose press pans nothing', () => {
    render(<Minimap />);
    const hide = screen.getByRole('button', { name: 'Ukryj minimapę' });
    fireEvent.pointerDown(hide, { button: 0, clientX: 150, clientY: 5 });
    expect(viewport()).toEqual({ x: 0, y: 0, scale: 1 });
    fireEvent.click(hide);
    expect(shellStore.getState().minimap).toBe('off');
    expect(screen.queryByTestId('minimap')).toBeNull();
  });

  it('rises above the toasts shown', () => {
    render(<Minimap />);
    act(() => {
      workspaceStore.getState().toast('info', 'Pierwszy');
      workspaceStore.getState().toast('info', 'Drugi');
    });
    expect(minimap().style.bottom).toBe('148px');
  });

  it.each<[string, () => void]>([
    ['while presenting', () => presentationStore.getState().enter()],
    ['in mode off', () => shellStore.getState().setMinimap('off')],
    ['in mode auto with fewer than ten cards', () => shellStore.getState().setMinimap('auto')],
    ['on an empty board', () => workspaceStore.getState().changeBoard((board) => ({ ...board, elements: [] }))],
  ])('is not shown %s', (_name, change) => {
    render(<Minimap />);
    expect(screen.getByTestId('minimap')).toBeTruthy();
    act(change);
    expect(screen.queryByTestId('minimap')).toBeNull();
  });
});
