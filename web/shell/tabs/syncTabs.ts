// Binds the tabs to the stores: the active tab decides what is open, a
// document opened any other way gets a tab, and deleted documents lose theirs.
import { docExists, docStores, showDoc, type NavigationStores } from './navigation';
import { dropFailedTabs } from './failedTabs';
import { activeTab, sameDoc } from './tabOps';

/** Starts the synchronisation; the returned function stops it. */
export function syncTabs(stores: NavigationStores = docStores()): () => void {
  const { app, maps, timelines, active, tabs, shell } = stores;
  const exists = (ref: Parameters<typeof docExists>[0]) => docExists(ref, stores);

  const applyActiveTab = (): void => {
    const tab = activeTab(tabs.getState());
    const doc = active.getState().doc;
    if (tab) {
      if (!sameDoc(doc, tab)) showDoc(tab, stores);
    } else if (doc !== null) {
      active.getState().closeDoc();
    }
  };

  dropFailedTabs(stores);
  tabs.getState().prune(exists);
  applyActiveTab();

  const unsubscribers = [
    active.subscribe((state, previous) => {
      if (state.doc !== null && !sameDoc(state.doc, previous.doc)) tabs.getState().openTab(state.doc);
    }),
    tabs.subscribe((state, previous) => {
      if (state.tabs !== previous.tabs || state.activeIndex !== previous.activeIndex) applyActiveTab();
    }),
    shell.subscribe((state, previous) => {
      if (previous.open !== null && state.open === null) tabs.getState().disarm();
    }),
    app.subscribe((state, previous) => {
      if (state.boards !== previous.boards) tabs.getState().prune(exists);
    }),
    maps.subscribe((state, previous) => {
      if (state.maps !== previous.maps) tabs.getState().prune(exists);
    }),
    timelines.subscribe((state, previous) => {
      if (state.timelines !== previous.timelines) tabs.getState().prune(exists);
    }),
  ];
  return () => unsubscribers.forEach((unsubscribe) => unsubscribe());
}
