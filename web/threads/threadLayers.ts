// Where a thread is drawn relative to the cards.
import { withElements } from '../model/boardOps';
import type { Board, BoardElement, ConnectionElement, ThreadLayer } from '../model/boardRecords';
import { workspaceStore } from '../model/workspaceStore';

export interface ThreadLayerOption {
  value: ThreadLayer;
  label: string;
  title: string;
}

export const THREAD_LAYER_OPTIONS: readonly ThreadLayerOption[] = Object.freeze([
  {
    value: 'auto',
    label: 'Automatycznie',
    title: 'Pod kartami na swoich końcach, nad innymi kartami (domyślnie)',
  },
  { value: 'below', label: 'Pod kartami', title: 'Nitka pod wszystkimi kartami — pinezki zostają na kartach' },
  { value: 'above', label: 'Nad kartami', title: 'Nitka nad wszystkimi kartami' },
  {
    value: 'translucent',
    label: 'Prześwitujące',
    title: 'Nad kartami, ale na kartach półprzezroczysta — nie zasłania tekstu',
  },
]);

export function threadLayerOf(thread: Pick<ConnectionElement, 'layer'>): ThreadLayer {
  return thread.layer ?? 'auto';
}

export interface ThreadsByLayer {
  below: ConnectionElement[];
  above: ConnectionElement[];
}

/** `below` threads that are not selected go under the cards; all others over them. */
export function splitThreadsByLayer(threads: readonly ConnectionElement[], selected: ReadonlySet<string>): ThreadsByLayer {
  const below: ConnectionElement[] = [];
  const above: ConnectionElement[] = [];
  for (const thread of threads) {
    if (threadLayerOf(thread) === 'below' && !selected.has(thread.id)) below.push(thread);
    else above.push(thread);
  }
  return { below, above };
}

/** The board with the layer set on the chosen threads; `auto` removes the field. */
export function withThreadLayer(board: Board, ids: Iterable<string>, layer: ThreadLayer): Board {
  const chosen = new Set(ids);
  let isChanged = false;
  const elements = board.elements.map((element): BoardElement => {
    if (element.kind !== 'connection' || !chosen.has(element.id) || threadLayerOf(element) === layer) return element;
    isChanged = true;
    if (layer !== 'auto') return { ...element, layer };
    const { layer: _removed, ...rest } = element;
    return rest;
  });
  return isChanged ? withElements(board, elements) : board;
}

/** Sets the layer of the chosen threads of the active board in one undo step. */
export function setThreadLayer(ids: Iterable<string>, layer: ThreadLayer): void {
  workspaceStore.getState().changeBoard((board) => withThreadLayer(board, ids, layer));
}
