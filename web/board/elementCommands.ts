// Commands on chosen elements of the active board: a patch, text size, text
// font and card fields. Each is one recorded change, also when it changes
// nothing (the board handed to changeBoard is always a new value), except
// stepTextSize, which records only when some scale changes.
import { DEFAULT_SHOWN_FIELDS } from '../cards/cardFields';
import { fontScaleOf, stepFontScale } from '../cards/fontScale';
import type { Board, BoardElement, FontId } from '../model/boardRecords';
import { getOwn } from '../model/recordHelpers';
import { workspaceStore } from '../model/workspaceStore';
import { patchedElement, patchElement, withElements } from '../model/boardOps';

type ElementChange = (element: BoardElement) => BoardElement;

function activeBoard(): Board | undefined {
  const state = workspaceStore.getState();
  return getOwn(state.boards, state.activeBoardId);
}

/** The board with the change applied to the chosen elements; always a new board value. */
function changedBoard(board: Board, ids: Iterable<string>, change: ElementChange): Board {
  const chosen = new Set(ids);
  return withElements(
    board,
    board.elements.map((element) => (chosen.has(element.id) ? change(element) : element)),
  );
}

function changeChosen(ids: Iterable<string>, change: ElementChange, record = true): void {
  const board = activeBoard();
  if (!board) return;
  workspaceStore.getState().changeBoard((current) => changedBoard(current, ids, change), { boardId: board.id, record });
}

/** Threads and headings have no text scale of their own. */
const takesFontScale = (element: BoardElement): boolean => element.kind !== 'connection' && element.kind !== 'heading';

/** Merges the changes into one element of the active board (undefined removes a field); recorded. */
export function patchBoardElement(id: string, changes: Readonly<Record<string, unknown>>): void {
  const board = activeBoard();
  if (!board) return;
  workspaceStore.getState().changeBoard((current) => patchElement(current, id, changes), { boardId: board.id });
}

/**
 * Steps the text scale of the chosen elements that pass the filter by ±0.1 per
 * step (0.7..2.5). Records one change only when some scale changes.
 */
export function stepTextSize(
  ids: readonly string[],
  steps: number,
  filter: (element: BoardElement) => boolean = () => true,
): void {
  const board = activeBoard();
  if (!board) return;
  const wanted = new Set(ids);
  const scales = new Map<string, number>();
  let isChanging = false;
  for (const element of board.elements) {
    if (!wanted.has(element.id) || !takesFontScale(element) || !filter(element)) continue;
    const before = fontScaleOf(element);
    const after = stepFontScale(before, steps);
    scales.set(element.id, after);
    if (after !== before) isChanging = true;
  }
  if (!isChanging) return;
  changeChosen(scales.keys(), (element) => patchedElement(element, { fontScale: scales.get(element.id) }));
}

/** Brings the element's text back to scale 1; recorded. */
export function resetFontScale(id: string): void {
  changeChosen([id], (element) => patchedElement(element, { fontScale: undefined }));
}

/**
 * Sets the text scale of the chosen elements but threads and headings; a scale
 * of exactly 1 removes the field. Recorded unless `record` is false.
 */
export function setFontScale(ids: readonly string[], scale: number, record = true): void {
  changeChosen(
    ids,
    (element) => (takesFontScale(element) ? patchedElement(element, { fontScale: scale === 1 ? undefined : scale }) : element),
    record,
  );
}

/** Whether the list holds exactly the defaults, in any order. */
function isDefaultList(list: readonly string[], defaults: readonly string[]): boolean {
  return list.length === defaults.length && list.every((key) => defaults.includes(key));
}

/** The element's `shown` list with the field hidden or shown (appended last); no list when that is the default. */
export function shownWith(element: BoardElement, field: string, shown: boolean): readonly string[] | undefined {
  const defaults = DEFAULT_SHOWN_FIELDS[element.kind] ?? [];
  const current = ('shown' in element ? element.shown : undefined) ?? defaults;
  const next = current.filter((key) => key !== field);
  if (shown) next.push(field);
  return isDefaultList(next, defaults) ? undefined : next;
}

/** Shows or hides one field on the chosen person, place and event cards; recorded. */
export function setFieldShown(ids: readonly string[], field: string, shown: boolean): void {
  changeChosen(ids, (element) =>
    element.kind === 'person' || element.kind === 'placeCard' || element.kind === 'eventCard'
      ? patchedElement(element, { shown: shownWith(element, field, shown) })
      : element,
  );
}

/**
 * Sets the text font of the chosen elements but threads. A heading's and a
 * note's own font changes only when a font is given; any other element loses
 * its text font, then takes the given one. Recorded.
 */
export function setElementFont(ids: readonly string[], font: FontId | undefined): void {
  changeChosen(ids, (element) => {
    switch (element.kind) {
      case 'connection':
        return element;
      case 'heading':
        return font === undefined ? element : { ...element, font };
      case 'note':
        return font === undefined ? element : { ...element, font, textFont: font };
      default:
        return patchedElement(element, { textFont: font });
    }
  });
}
