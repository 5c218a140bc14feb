// Recording cards put on a board: from a video link here; the file import
// adds its cards through the same step.
import { appendElements } from '../model/boardOps';
import type { Point, RecordingElement } from '../model/boardRecords';
import { newRecording } from '../model/elementFactories';
import { getOwn } from '../model/recordHelpers';
import { workspaceStore, type WorkspaceStore } from '../model/workspaceStore';
import { parseVideoLink, videoLinkTitle } from '../media/videoLinks';

/**
 * Appends the cards on top of the board in one recorded change and selects
 * them, only while that board is still the active one; the tool stays.
 */
export function addRecordingCards(
  boardId: string,
  cards: readonly RecordingElement[],
  workspace: WorkspaceStore = workspaceStore,
): boolean {
  const state = workspace.getState();
  if (cards.length === 0 || state.activeBoardId !== boardId || !getOwn(state.boards, boardId)) return false;
  state.changeBoard((board) => appendElements(board, cards), { boardId });
  state.setSelection(cards.map((card) => card.id));
  return true;
}

/** A card moved so that its centre lies where its corner was. */
export function centredOn<T extends RecordingElement>(card: T): T {
  return { ...card, x: card.x - card.width / 2, y: card.y - card.height / 2 };
}

/** Adds a link card for the text at the point; false when the text is no link or no board is open. */
export function insertVideoLink(
  text: string,
  point: Point,
  centred = false,
  workspace: WorkspaceStore = workspaceStore,
): boolean {
  const link = parseVideoLink(text);
  if (link === null) return false;
  const boardId = workspace.getState().activeBoardId;
  if (boardId === null) return false;
  const card = newRecording(point, { url: link.url, title: videoLinkTitle(link) });
  return addRecordingCards(boardId, [centred ? centredOn(card) : card], workspace);
}
