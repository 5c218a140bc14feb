// The focus highlight: when exactly one item of the open document is
// selected, the items related to it are highlighted and everything else is
// dimmed, but only when at least one related item can be seen.
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';
import { activeDocumentStore } from '../../model/activeDocumentStore';
import { getOwn } from '../../model/recordHelpers';
import type { LinkEndpoint } from '../../model/registryRecords';
import { workspaceStore } from '../../model/workspaceStore';
import { subscribeTheme } from '../../ui/theme';
import { placesStore } from '../placesStore';
import { followDocStores, isPngExportActive } from '../../model/docStores';
import { endpointKey, sameEndpoint } from './endpointKey';
import { currentEndpointDocs, linksStore } from './linksStore';
import { currentCaseRelations } from './relationSources';
import type { Relation } from './relations';
import { resolveEndpoint } from './resolveEndpoint';

export const FOCUS_DIM_OPACITY = 0.35;

export interface FocusHighlightState {
  focus: LinkEndpoint | null;
  focusKey: string | null;
  /** Keys of the related endpoints. */
  related: ReadonlySet<string>;
  dims: boolean;
}

export type FocusHighlight = 'none' | 'focus' | 'related' | 'dim';

const initialState = (): FocusHighlightState => ({ focus: null, focusKey: null, related: new Set(), dims: false });

/** Written only by the controller. */
export const focusHighlightStore = createStore<FocusHighlightState>()(initialState);

/**
 * The endpoints related to one: the other end of each of its relations that
 * exists, and for a thread also the thread itself; for a thread in focus, its
 * two ends.
 */
export function relatedEndpoints(
  relations: readonly Relation[],
  endpoint: LinkEndpoint,
  exists: (endpoint: LinkEndpoint) => boolean = () => true,
): LinkEndpoint[] {
  const out: LinkEndpoint[] = [];
  for (const relation of relations) {
    const { via } = relation;
    const other = sameEndpoint(relation.a, endpoint)
      ? relation.b
      : sameEndpoint(relation.b, endpoint)
        ? relation.a
        : null;
    if (other !== null) {
      if (exists(other)) out.push(other);
      if (via.kind === 'string') out.push({ type: 'boardElement', docId: via.boardId, itemId: via.connectionId });
    } else if (
      via.kind === 'string' &&
      endpoint.type === 'boardElement' &&
      endpoint.docId === via.boardId &&
      endpoint.itemId === via.connectionId
    ) {
      out.push(relation.a, relation.b);
    }
  }
  return out;
}

export function focusHighlightOf(state: FocusHighlightState, key: string): FocusHighlight {
  if (state.focusKey === null || !state.dims) return 'none';
  if (key === state.focusKey) return 'focus';
  return state.related.has(key) ? 'related' : 'dim';
}

/** The focus state of one item, by its endpoint key; re-renders only when that state changes. */
export function useFocusHighlight(key: string): FocusHighlight {
  return useStore(focusHighlightStore, (state) => focusHighlightOf(state, key));
}

/** The open document and, for a board, the maps and timelines its windows show. */
export function visibleDocIds(): Set<string> {
  const doc = activeDocumentStore.getState().doc;
  const ids = new Set<string>();
  if (doc === null) return ids;
  ids.add(doc.id);
  if (doc.kind !== 'board') return ids;
  const board = getOwn(workspaceStore.getState().boards, doc.id);
  for (const element of board?.elements ?? []) {
    if (element.kind === 'mapWindow') ids.add(element.mapId);
    else if (element.kind === 'timelineWindow') ids.add(element.timelineId);
  }
  return ids;
}

function sameKeys(a: ReadonlySet<string>, b: ReadonlySet<string>): boolean {
  if (a.size !== b.size) return false;
  for (const key of a) if (!b.has(key)) return false;
  return true;
}

/** Recomputes the focus state from the stores and writes it when it changed. */
export function updateFocusHighlight(): void {
  const focus = isPngExportActive() ? null : activeDocumentStore.getState().selectedRef();
  const stored = focusHighlightStore.getState();
  if (focus === null && stored.focus === null) return;

  let related: LinkEndpoint[] = [];
  if (focus !== null) {
    const docs = currentEndpointDocs();
    const caseId = resolveEndpoint(focus, docs).caseId;
    if (caseId !== null) {
      related = relatedEndpoints(currentCaseRelations(caseId), focus, (end) => resolveEndpoint(end, docs).exists);
    }
  }
  const keys = new Set(related.map(endpointKey));
  const visible = visibleDocIds();
  const dims = related.some((end) => visible.has(end.docId));
  const focusKey = focus === null ? null : endpointKey(focus);

  const keepsKeys = sameKeys(stored.related, keys);
  if (focusKey === stored.focusKey && keepsKeys && dims === stored.dims) return;
  focusHighlightStore.setState({ focus, focusKey, related: keepsKeys ? stored.related : keys, dims });
}

/** Starts the controller for the page's lifetime; the returned function stops it. */
export function startFocusHighlight(): () => void {
  const update = (): void => updateFocusHighlight();
  const unsubscribers = [
    linksStore.subscribe(update),
    workspaceStore.subscribe(update),
    activeDocumentStore.subscribe(update),
    placesStore.subscribe(update),
    subscribeTheme(update),
    followDocStores(['maps', 'timelines', 'mapEditor', 'timelineEditor', 'pngExport'], update),
  ];
  update();
  return () => unsubscribers.forEach((unsubscribe) => unsubscribe());
}

/** Test seam: back to no focus. */
export function resetFocusHighlight(): void {
  focusHighlightStore.setState(initialState());
}
