// The links between items of one case, kept across documents. Links come in
// from the case folder and from archives; the store guards what is added,
// removes links whose items or documents go, and writes every change through
// its own save queue (link:<id>, and one key for all deletions).
import { createStore, type StoreApi } from 'zustand/vanilla';
import { registerDataStore } from '../../model/dataStores';
import { registerLinkRemover } from '../../model/documentRoutes';
import { MAX_LINKS_PER_CASE } from '../../model/limits';
import { dbDeleteLink, dbDeleteLinks, dbLoadLinks, dbPutLink } from '../../model/persistence';
import { getOwn, newId } from '../../model/recordHelpers';
import type { Link, LinkEndpoint } from '../../model/registryRecords';
import { createDebouncedSaveQueue } from '../../model/saveQueue';
import { registerStartupLoad } from '../../model/startup';
import { workspaceStore } from '../../model/workspaceStore';
import { personsStore } from '../personsStore';
import { placesStore } from '../placesStore';
import { idOfKey, overlayLoaded, selectorHook } from '../registryStoreKit';
import { reportSaveError } from '../reportSaveError';
import { currentMaps, currentTimelines } from '../../model/docStores';
import { endpointKey, linkPairKey, sameEndpoint } from './endpointKey';
import type { EndpointDocs } from './endpointLabels';
import { resolveEndpoint, type ResolvedEndpoint } from './resolveEndpoint';
import { mergeById } from '../../model/documentStoreKit';

export const LINK_OTHER_CASE_MESSAGE = 'Można łączyć tylko elementy z tych samych quovr.';
export const LINK_DUPLICATE_MESSAGE = 'Te elementy są już powiązane.';
export const LINK_LIMIT = MAX_LINKS_PER_CASE;
export const LINK_LIMIT_MESSAGE = `Osiągnięto limit powiązań w quovrach (${LINK_LIMIT}).`;

/** The single save key under which every removal is written. */
export const LINKS_DELETED_KEY = 'links:deleted';

export type EndpointResolver = (endpoint: LinkEndpoint) => Pick<ResolvedEndpoint, 'exists' | 'caseId'>;

export interface LinksState {
  ready: boolean;
  links: Record<string, Link>;
  init(): Promise<void>;
  /** The new link's id, or null when it was refused. */
  addLink(a: LinkEndpoint, b: LinkEndpoint, note?: string): string | null;
  removeLink(id: string): void;
  removeLinksOf(endpoints: readonly LinkEndpoint[]): void;
  removeDocLinks(docIds: readonly string[]): void;
  updateNote(id: string, note: string): void;
  removeCaseLinks(caseId: string): Promise<void>;
  /** Links already written to the database (an archive's) join the store; nothing is scheduled. */
  importRecords(links: readonly Link[]): void;
  flush(): Promise<void>;
}

export type LinksStore = StoreApi<LinksState>;

export interface LinksPersistence {
  load(): Promise<Link[]>;
  put(link: Link): Promise<void>;
  remove(id: string): Promise<void>;
  removeMany(ids: readonly string[]): Promise<void>;
}

export const linksDatabase: LinksPersistence = {
  load: dbLoadLinks,
  put: dbPutLink,
  remove: dbDeleteLink,
  removeMany: dbDeleteLinks,
};

/** The current boards, maps, timelines, persons and places. */
export function currentEndpointDocs(): EndpointDocs {
  return {
    boards: workspaceStore.getState().boards,
    maps: currentMaps(),
    timelines: currentTimelines(),
    persons: personsStore.getState().persons,
    places: placesStore.getState().places,
  };
}

/** Resolves against the current boards, maps, timelines, persons and places. */
export const currentEndpointResolver: EndpointResolver = (endpoint) => resolveEndpoint(endpoint, currentEndpointDocs());

const showError = (text: string): void => {
  workspaceStore.getState().toast('error', text);
};

export function createLinksStore(
  resolver: EndpointResolver = currentEndpointResolver,
  persistence: LinksPersistence = linksDatabase,
  toastError: (text: string) => void = showError,
  reportError: (error: unknown) => void = reportSaveError,
): LinksStore {
  // Ids removed from the state and not yet deleted from the database.
  const removed = new Set<string>();
  // The pair keys of a links object, built once per object.
  const pairKeys = new WeakMap<object, Set<string>>();

  return createStore<LinksState>()((set, get) => {
    const queue = createDebouncedSaveQueue(
      async (key) => {
        if (key === LINKS_DELETED_KEY) {
          // Ids that are back in the state meanwhile stay in the database.
          const ids = [...removed].filter((id) => !getOwn(get().links, id));
          removed.clear();
          if (ids.length > 0) await persistence.removeMany(ids);
          return;
        }
        const id = idOfKey(key);
        const link = getOwn(get().links, id);
        if (link) await persistence.put(link);
        else await persistence.remove(id);
      },
      undefined,
      (_key, error) => reportError(error),
    );

    const pairsOf = (links: Record<string, Link>): Set<string> => {
      let keys = pairKeys.get(links);
      if (!keys) {
        keys = new Set(Object.values(links).map((link) => linkPairKey(link.a, link.b)));
        pairKeys.set(links, keys);
      }
      return keys;
    };

    const isAtLimit = (caseId: string): boolean => {
      const ofCase = Object.values(get().links).filter((link) => link.caseId === caseId);
      if (ofCase.length < LINK_LIMIT) return false;
      // Links whose end has vanished do not count.
      let alive = 0;
      for (const link of ofCase) {
        if (resolver(link.a).exists && resolver(link.b).exists) alive += 1;
        if (alive >= LINK_LIMIT) return true;
      }
      return false;
    };

    const removeIds = (ids: Iterable<string>): void => {
      const links = get().links;
      const gone = [...new Set(ids)].filter((id) => getOwn(links, id) !== undefined);
      if (gone.length === 0) return;
      const next = { ...links };
      for (const id of gone) {
        delete next[id];
        removed.add(id);
      }
      set({ links: next });
      queue.schedule(LINKS_DELETED_KEY);
    };

    const idsWhere = (test: (link: Link) => boolean): string[] =>
      Object.values(get().links)
        .filter(test)
        .map((link) => link.id);

    return {
      ready: false,
      links: {},

      async init() {
        const loaded = await persistence.load();
        set((state) => ({ ready: true, links: overlayLoaded(loaded, state.links) }));
      },

      addLink(a, b, note = '') {
        if (sameEndpoint(a, b)) return null;
        const first = resolver(a);
        const second = resolver(b);
        if (!first.exists || !second.exists || first.caseId === null) return null;
        if (first.caseId !== second.caseId) {
          toastError(LINK_OTHER_CASE_MESSAGE);
          return null;
        }
        if (pairsOf(get().links).has(linkPairKey(a, b))) {
          toastError(LINK_DUPLICATE_MESSAGE);
          return null;
        }
        const caseId = first.caseId;
        if (isAtLimit(caseId)) {
          toastError(LINK_LIMIT_MESSAGE);
          return null;
        }
        const link: Link = { id: newId(), caseId, a, b, note, createdAt: Date.now() };
        removed.delete(link.id);
        set({ links: { ...get().links, [link.id]: link } });
        queue.schedule(`link:${link.id}`);
        return link.id;
      },

      removeLink(id) {
        removeIds([id]);
      },

      removeLinksOf(endpoints) {
        if (endpoints.length === 0) return;
        const keys = new Set(endpoints.map(endpointKey));
        removeIds(idsWhere((link) => keys.has(endpointKey(link.a)) || keys.has(endpointKey(link.b))));
      },

      removeDocLinks(docIds) {
        if (docIds.length === 0) return;
        const docs = new Set(docIds);
        removeIds(idsWhere((link) => docs.has(link.a.docId) || docs.has(link.b.docId)));
      },

      updateNote(id, note) {
        const link = getOwn(get().links, id);
        if (!link || link.note === note) return;
        set({ links: { ...get().links, [id]: { ...link, note } } });
        queue.schedule(`link:${id}`);
      },

      async removeCaseLinks(caseId) {
        removeIds(idsWhere((link) => link.caseId === caseId));
        await queue.flush();
      },

      importRecords(links) {
        set({ links: mergeById(get().links, links) });
      },

      flush: () => queue.flush(),
    };
  });
}

export const linksStore = createLinksStore();
export const useLinks = selectorHook(linksStore);

/** Hands the links' load and flush to the page, and the removal of the links of deleted items. */
export function installLinksStore(): () => void {
  const uninstallers = [
    registerStartupLoad('links', linksStore),
    registerDataStore('links', { flush: () => linksStore.getState().flush() }),
    registerLinkRemover((endpoints) => linksStore.getState().removeLinksOf(endpoints)),
  ];
  return () => uninstallers.forEach((uninstall) => uninstall());
}
