// Links go with their documents: when a board, a map or a timeline
// disappears from its store, every link touching it is removed.
import type { WorkspaceStore } from '../../model/workspaceStore';
import { getDocStore, onDocStores, type DocStores, type WatchedStore } from '../../model/docStores';
import type { LinksStore } from './linksStore';

/** The ids present in `before` and absent from `after`; none for the same object. */
export function vanishedIds(before: object, after: object): string[] {
  if (before === after) return [];
  return Object.keys(before).filter((id) => !Object.prototype.hasOwnProperty.call(after, id));
}

function watchRecords<S>(
  store: WatchedStore<S> | null | undefined,
  records: (state: S) => object,
  links: LinksStore,
): () => void {
  if (!store) return () => {};
  return store.subscribe((state, previous) => {
    const gone = vanishedIds(records(previous), records(state));
    if (gone.length > 0) links.getState().removeDocLinks(gone);
  });
}

/** Wires the three document stores to the links store; a store not there yet is left out. */
export function wireDocLinkCleanup(
  workspace: WorkspaceStore,
  maps: DocStores['maps'] | null | undefined,
  timelines: DocStores['timelines'] | null | undefined,
  links: LinksStore,
): () => void {
  const unsubscribers = [
    watchRecords(workspace, (state) => state.boards, links),
    watchRecords(maps, (state) => state.maps, links),
    watchRecords(timelines, (state) => state.timelines, links),
  ];
  return () => unsubscribers.forEach((unsubscribe) => unsubscribe());
}

/**
 * The application root's wiring: the workspace store at once, the maps and
 * timelines stores as they register.
 */
export function startDocLinkCleanup(workspace: WorkspaceStore, links: LinksStore): () => void {
  let unwire = wireDocLinkCleanup(workspace, getDocStore('maps'), getDocStore('timelines'), links);
  const stop = onDocStores((name) => {
    if (name !== 'maps' && name !== 'timelines') return;
    unwire();
    unwire = wireDocLinkCleanup(workspace, getDocStore('maps'), getDocStore('timelines'), links);
  });
  return () => {
    stop();
    unwire();
  };
}
