// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Board, RecordingElement } from '../../model/boardRecords';
import { deleteElements } from '../../model/boardOps';
import { newRecording } from '../../model/elementFactories';
import { workspaceStore } from '../../model/workspaceStore';
import { openRecordingPlayer, recordingPlayerStore } from '../../library/recordingPlayerStore';
import { boardOf, caseEvent, seedRegistry } from '../../threads/threadFixtures';
import { RecordingPlayerHost } from './RecordingPlayerHost';

const linkCard = (url: string, patch: Partial<RecordingElement> = {}): RecordingElement => ({
  ...newRecording({ x: 0, y: 0 }, { url, title: 'Pościg' }),
  id: 'rec',
  moments: [{ t: 60, label: 'strzały' }],
  ...patch,
});

let boards: Board[];

/** Two boards, the first active and holding the card. */
function setUp(card: RecordingElement) {
  boards = [boardOf([card]), boardOf([])];
  workspaceStore.setState({
    boards: Object.fromEntries(boards.map((board) => [board.id, board])),
    activeBoardId: boards[0].id,
    selection: [],
    toasts: [],
  });
  render(<RecordingPlayerHost />);
  act(() => openRecordingPlayer('rec'));
}

const cardOn = (board: Board) =>
  workspaceStore.getState().boards[board.id].elements.find((element) => element.id === 'rec') as RecordingElement;
const player = () => screen.queryByRole('dialog', { name: 'Nagranie: Pościg' });

beforeEach(() => seedRegistry({ events: [caseEvent('ev', { title: 'Napad', start: null })] }));

afterEach(() => {
  cleanup();
  recordingPlayerStore.setState({ openId: null });
  vi.restoreAllMocks();
});

describe('the recording player', () => {
  it('opens with the focus on its close button and the card’s event line', () => {
    setUp(linkCard('https://streamable.com/abc', { eventId: 'ev' }));
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Zamknij odtwarzacz' }));
    expect(document.querySelector('.player-event')?.textContent).toBe('📅 Bez daty — Napad');
  });

  it('shows no event line for an event that was deleted', () => {
    setUp(linkCard('https://streamable.com/abc', { eventId: 'gone' }));
    expect(player()).not.toBeNull();
    expect(document.querySelector('.player-event')).toBeNull();
  });

  it('closes on Escape while a label is typed, keeping the label in one undo step', () => {
    setUp(linkCard('https://streamable.com/abc'));
    const label = screen.getByRole('textbox', { name: 'Opis momentu 1' });
    fireEvent.change(label, { target: { value: 'strzały pod bankiem' } });
    fireEvent.keyDown(label, { key: 'Escape' });
    expect(player()).toBeNull();
    expect(cardOn(boards[0]).moments).toEqual([{ t: 60, label: 'strzały pod bankiem' }]);
    act(() => workspaceStore.getState().undo());
    expect(cardOn(boards[0]).moments).toEqual([{ t: 60, label: 'strzały' }]);
  });

  it('puts a label pending when the boards switch on the player’s board, not the new one', () => {
    setUp(linkCard('https://streamable.com/abc'));
    fireEvent.change(screen.getByRole('textbox', { name: 'Opis momentu 1' }), { target: { value: 'pościg' } });
    const other = boards[1];
    act(() => workspaceStore.getState().openBoard(other.id));
    expect(player()).toBeNull();
    expect(recordingPlayerStore.getState().openId).toBeNull();
    expect(cardOn(boards[0]).moments).toEqual([{ t: 60, label: 'pościg' }]);
    expect(workspaceStore.getState().boards[other.id]).toBe(other);
  });

  it('closes when its card is deleted', () => {
    setUp(linkCard('https://streamable.com/abc'));
    fireEvent.change(screen.getByRole('textbox', { name: 'Opis momentu 1' }), { target: { value: 'za późno' } });
    act(() => workspaceStore.getState().changeBoard((board) => deleteElements(board, ['rec'])));
    expect(player()).toBeNull();
    expect(recordingPlayerStore.getState().openId).toBeNull();
    expect(workspaceStore.getState().boards[boards[0].id].elements).toEqual([]);
    // The label pending on the deleted card made no step of its own: one undo brings the card back as it was.
    act(() => workspaceStore.getState().undo());
    expect(cardOn(boards[0]).moments).toEqual([{ t: 60, label: 'strzały' }]);
    expect(workspaceStore.getState().canUndo()).toBe(false);
  });

  it('closes on a press and release on the backdrop, not on one begun inside the dialog', () => {
    setUp(linkCard('https://streamable.com/abc'));
    const backdrop = player()!.parentElement!;
    fireEvent.pointerDown(player()!);
    fireEvent.click(backdrop);
    expect(player()).not.toBeNull();
    fireEvent.pointerDown(backdrop);
    fireEvent.click(backdrop);
    expect(player()).toBeNull();
  });

  it.each([
    ['a YouTube link', 'https://www.youtube.com/watch?v=abc123', 'https://www.youtube.com/watch?v=abc123&t=60s'],
    ['its short link', 'https://youtu.be/abc123', 'https://youtu.be/abc123?t=60'],
    ['a Streamable link', 'https://streamable.com/abc', 'https://streamable.com/abc'],
  ])('opens %s at a moment of 1:00 as %s', (_name, url, opened) => {
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    setUp(linkCard(url));
    expect(document.querySelector('.player-url')?.textContent).toBe(url);
    fireEvent.click(screen.getByRole('button', { name: 'Otwórz od 1:00' }));
    expect(open).toHaveBeenCalledWith(opened, '_blank', 'noopener');
  });
});
