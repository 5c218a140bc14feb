// Maps and timelines register here how the active document reaches them, and
// the links store registers how links of deleted items are removed. Until they
// register, nothing is routed to them and no link is removed.
import type { LinkEndpoint } from './registryRecords';
import { createSlot, createSlotFamily } from './slot';

/** The edit commands of one open map or timeline. */
export interface DocumentCommands {
  undo(): void;
  redo(): void;
  canUndo(): boolean;
  canRedo(): boolean;
  /** References of every item of the document, for the link clean-up after a delete. */
  itemRefs(): LinkEndpoint[];
  deleteSelection(): boolean;
  duplicateSelection(): boolean;
  selectAll(): boolean;
  escape(): boolean;
  selectedRef(): LinkEndpoint | null;
  setTool(tool: string): boolean;
}

export interface DocumentRoute {
  exists(id: string): boolean;
  /** Resets the kind's editor (tool, selection, drafts) before another document of the kind opens. */
  resetEditor(): void;
  commands(id: string): DocumentCommands;
  /**
   * Calls the listener after every change of the kind's records, with the case
   * of a document as it was before the change (null when unknown).
   */
  subscribe(listener: (previousCaseOf: (id: string) => string | null) => void): () => void;
}

export type RoutedKind = 'map' | 'timeline';

type RouteListener = (kind: RoutedKind, route: DocumentRoute | null) => void;

const routes = createSlotFamily<RoutedKind, DocumentRoute>('registerDocumentRoute', ['map', 'timeline']);
const routeListeners = new Set<RouteListener>();
const linkRemover = createSlot<(refs: LinkEndpoint[]) => void>('registerLinkRemover');

export function registerDocumentRoute(kind: RoutedKind, route: DocumentRoute): () => void {
  const emptySlot = routes[kind].fill(route);
  for (const listener of [...routeListeners]) listener(kind, route);
  return () => {
    if (routes[kind].get() !== route) return;
    emptySlot();
    for (const listener of [...routeListeners]) listener(kind, null);
  };
}

export function getDocumentRoute(kind: RoutedKind): DocumentRoute | undefined {
  return routes[kind].get();
}

export function onDocumentRoutes(listener: RouteListener): () => void {
  routeListeners.add(listener);
  return () => {
    routeListeners.delete(listener);
  };
}

export function registerLinkRemover(remove: (refs: LinkEndpoint[]) => void): () => void {
  return linkRemover.fill(remove);
}

/** Removes every link with one of these endpoints, when a links store is registered. */
export function removeLinksOf(refs: LinkEndpoint[]): void {
  if (refs.length > 0) linkRemover.get()?.(refs);
}
