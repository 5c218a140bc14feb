// Opening documents on a user action: the tab first, then the document, then
// the open drawer closes. Every list that opens documents goes through here.
import { activeDocumentStore, type ActiveDocumentStore, type DocRef } from '../../model/activeDocumentStore';
import { setDocumentOpener, type OpenDocumentOptions } from '../../model/documentOpener';
import { getOwn } from '../../model/recordHelpers';
import type { MapDocument, Timeline } from '../../model/registryRecords';
import { workspaceStore, type WorkspaceStore } from '../../model/workspaceStore';
import {
  currentMaps,
  currentTimelines,
  followDocStores,
  type DocStoreName,
  type WatchedStore,
} from '../../model/docStores';
import { shellStore, type ShellStore } from '../../ui/shellStore';
import { tabsStore, type TabsStore } from './tabsStore';

/** The stores the navigation works on; by default the page's single instances. */
export interface NavigationStores {
  app: WorkspaceStore;
  maps: WatchedStore<{ maps: Readonly<Record<string, MapDocument>> }>;
  timelines: WatchedStore<{ timelines: Readonly<Record<string, Timeline>> }>;
  active: ActiveDocumentStore;
  tabs: TabsStore;
  shell: ShellStore;
}

/**
 * A registered document store seen through one of its record maps: empty
 * until the store registers, followed as it registers and leaves.
 */
function registeredRecords<K extends string, T>(
  name: DocStoreName,
  key: K,
  read: () => Readonly<Record<string, T>>,
): WatchedStore<Record<K, Readonly<Record<string, T>>>> {
  const wrap = (records: Readonly<Record<string, T>>) => ({ [key]: records }) as Record<K, Readonly<Record<string, T>>>;
  return {
    getState: () => wrap(read()),
    subscribe(listener) {
      let previous = read();
      return followDocStores([name], () => {
        const next = read();
        if (next === previous) return;
        const before = previous;
        previous = next;
        listener(wrap(next), wrap(before));
      });
    },
  };
}

const registeredMaps = registeredRecords('maps', 'maps', currentMaps);
const registeredTimelines = registeredRecords('timelines', 'timelines', currentTimelines);

export function docStores(): NavigationStores {
  return {
    app: workspaceStore,
    maps: registeredMaps,
    timelines: registeredTimelines,
    active: activeDocumentStore,
    tabs: tabsStore,
    shell: shellStore,
  };
}

export function docExists(ref: DocRef, stores: NavigationStores = docStores()): boolean {
  switch (ref.kind) {
    case 'board':
      return getOwn(stores.app.getState().boards, ref.id) !== undefined;
    case 'map':
      return getOwn(stores.maps.getState().maps, ref.id) !== undefined;
    case 'timeline':
      return getOwn(stores.timelines.getState().timelines, ref.id) !== undefined;
    default:
      return false;
  }
}

/** Shows the document without touching the tabs. */
export function showDoc(ref: DocRef, stores: NavigationStores = docStores()): void {
  if (ref.kind === 'board') stores.app.getState().openBoard(ref.id);
  else if (ref.kind === 'map') stores.active.getState().openMap(ref.id);
  else if (ref.kind === 'timeline') stores.active.getState().openTimeline(ref.id);
}

export type { OpenDocumentOptions };

/** Opens a document in its tab; a document that does not exist changes nothing. */
export function openDocument(
  ref: DocRef,
  options: OpenDocumentOptions = {},
  stores: NavigationStores = docStores(),
): void {
  if (!docExists(ref, stores)) return;
  stores.tabs.getState().openTab(ref, { newTab: options.newTab === true });
  showDoc(ref, stores);
  if (options.keepDrawer !== true) stores.shell.getState().close();
}

/** Lists below the frame open documents through this navigation. */
export function installDocumentOpener(): () => void {
  return setDocumentOpener((ref, options) => openDocument(ref, options));
}

/** Ctrl or Cmd held, or the middle button: the document opens in a new tab. */
export function wantsNewTab(event: Pick<MouseEvent, 'ctrlKey' | 'metaKey' | 'button'>): boolean {
  return event.ctrlKey || event.metaKey || event.button === 1;
}
