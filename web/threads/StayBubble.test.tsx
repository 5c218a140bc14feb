// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { deleteElements } from '../model/boardOps';
import { workspaceStore } from '../model/workspaceStore';
import { caseEventsStore } from '../registry/caseEventsStore';
import { closeEventEditor } from '../registry/recordDialogStores';
import { StayBubbleHost } from './StayBubble';
import { activate, activeBoard, boardOf, noteAt, personCard, placeCard, seedRegistry, threadBetween } from './threadFixtures';
import { threadPromptStore } from './threadPromptStore';

const bubble = () => screen.queryByRole('status', { name: 'Pobyt' });

let boardId = '';
beforeEach(() => {
  seedRegistry({});
  closeEventEditor();
  // Pin points (pins 12 below the top centre): person (120, 12), place (500, 212); midpoint (310, 112).
  const board = boardOf([personCard('P', 'jan', { x: 0, y: 0 }), placeCard('L', 'bank', { x: 370, y: 200 }), threadBetween('T', 'P', 'L')]);
  activate({ ...board, viewport: { x: 10, y: 20, scale: 2 } });
  boardId = board.id;
  threadPromptStore.setState({ bubble: { boardId, connectionId: 'T', personId: 'jan', placeId: 'bank' }, swap: null });
  render(<StayBubbleHost />);
});

afterEach(cleanup);

describe('the stay bubble', () => {
  it('asks under the middle of the thread, in screen coordinates', () => {
    const shown = bubble()!;
    expect(shown.textContent).toContain('Byli tam o konkretnej porze?');
    expect(shown.className).toBe('stay-bubble');
    expect(shown.style.left).toBe(`${310 * 2 + 10}px`);
    expect(shown.style.top).toBe(`${112 * 2 + 20}px`);
  });

  it('follows panning and zooming', () => {
    act(() => workspaceStore.getState().setViewport({ x: 0, y: 0, scale: 1 }));
    expect(bubble()!.style.left).toBe('310px');
  });

  it('"Pomiń" closes it', () => {
    fireEvent.click(screen.getByRole('button', { name: 'Pomiń' }));
    expect(bubble()).toBeNull();
    expect(threadPromptStore.getState().bubble).toBeNull();
  });

  it('Escape closes it and is consumed, but not while a dialog is open', () => {
    const dialog = document.body.appendChild(document.createElement('div'));
    dialog.setAttribute('role', 'dialog');
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(bubble()).not.toBeNull();
    dialog.remove();
    const event = new KeyboardEvent('keydown', { key: 'Escape', bubbles: true, cancelable: true });
    act(() => {
      document.body.dispatchEvent(event);
    });
    expect(event.defaultPrevented).toBe(true);
    expect(bubble()).toBeNull();
  });

  it('a press anywhere else closes it; a press inside does not', () => {
    fireEvent.mouseDown(bubble()!.querySelector('span')!);
    expect(bubble()).not.toBeNull();
    fireEvent.mouseDown(document.body);
    expect(bubble()).toBeNull();
  });

  it.each([
    ['the thread is deleted', () => workspaceStore.getState().changeBoard((b) => deleteElements(b, ['T']))],
    ['an end card is deleted', () => workspaceStore.getState().changeBoard((b) => deleteElements(b, ['L']))],
    ['another board becomes active', () => workspaceStore.setState({ activeBoardId: 'other' })],
  ])('closes itself when %s', (_name, change) => {
    act(change);
    expect(bubble()).toBeNull();
    expect(threadPromptStore.getState().bubble).toBeNull();
  });

  it('a bubble for a newer thread replaces it', () => {
    act(() => {
      workspaceStore.getState().changeBoard((b) => ({ ...b, elements: [...b.elements, noteAt('N'), threadBetween('T2', 'N', 'L')] }));
      threadPromptStore.setState({ bubble: { boardId, connectionId: 'T2', personId: 'jan', placeId: 'bank' } });
    });
    expect(screen.getAllByRole('status', { name: 'Pobyt' })).toHaveLength(1);
  });

  it('"Utwórz wydarzenie" closes it and puts the new event card beside the thread middle', () => {
    fireEvent.click(screen.getByRole('button', { name: 'Utwórz wydarzenie' }));
    expect(bubble()).toBeNull();
    const [event] = Object.values(caseEventsStore.getState().events);
    expect(event).toMatchObject({ personIds: ['jan'], placeId: 'bank' });
    expect(activeBoard().elements.at(-1)).toMatchObject({ kind: 'eventCard', eventId: event.id, x: 350, y: 142 });
  });
});
