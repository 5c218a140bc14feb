// The stores of maps, timelines, their editors and the PNG export register
// here, so that links, relations and the focus highlight can read and follow
// them without this folder depending on those subsystems. Until a store
// registers, its documents count as none and its changes as never happening.
import type { MapDocument, Timeline } from './registryRecords';
import { createSlotFamily, type Slot } from './slot';

type Listener<S> = (state: S, previous: S) => void;

/** The part of a zustand store that is read and followed here. */
export interface WatchedStore<S> {
  getState(): S;
  subscribe(listener: Listener<S>): () => void;
}

export interface DocStores {
  maps: WatchedStore<{ maps: Record<string, MapDocument> }>;
  timelines: WatchedStore<{ timelines: Record<string, Timeline> }>;
  /** Followed for selection changes; the selected item is read through the active document. */
  mapEditor: WatchedStore<unknown>;
  timelineEditor: WatchedStore<unknown>;
  /** The PNG export mode; the keyboard map's Escape cancels it while no export is written. */
  pngExport: WatchedStore<{ active: boolean; busy?: boolean; cancel?: () => void }>;
}

export type DocStoreName = keyof DocStores;

const DOC_STORE_NAMES = ['maps', 'timelines', 'mapEditor', 'timelineEditor', 'pngExport'] as const satisfies readonly DocStoreName[];

const slots = createSlotFamily<DocStoreName, DocStores[DocStoreName]>('registerDocStore', DOC_STORE_NAMES);
const listeners = new Set<(name: DocStoreName) => void>();

export function registerDocStore<N extends DocStoreName>(name: N, store: DocStores[N]): () => void {
  const emptySlot = slots[name].fill(store);
  for (const listener of [...listeners]) listener(name);
  return () => {
    if (slots[name].get() !== store) return;
    emptySlot();
    for (const listener of [...listeners]) listener(name);
  };
}

export function getDocStore<N extends DocStoreName>(name: N): DocStores[N] | undefined {
  return (slots[name] as Slot<DocStores[N]>).get();
}

/** Calls the listener whenever a store registers or leaves. */
export function onDocStores(listener: (name: DocStoreName) => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

const NO_MAPS: Readonly<Record<string, MapDocument>> = Object.freeze({});
const NO_TIMELINES: Readonly<Record<string, Timeline>> = Object.freeze({});

export function currentMaps(): Readonly<Record<string, MapDocument>> {
  return getDocStore('maps')?.getState().maps ?? NO_MAPS;
}

export function currentTimelines(): Readonly<Record<string, Timeline>> {
  return getDocStore('timelines')?.getState().timelines ?? NO_TIMELINES;
}

export function isPngExportActive(): boolean {
  return getDocStore('pngExport')?.getState().active === true;
}

/**
 * Subscribes to the named stores, following them as they register and leave;
 * the listener is called on every change of any of them, and once when one
 * registers or leaves.
 */
export function followDocStores(names: readonly DocStoreName[], listener: () => void): () => void {
  const subscriptions = new Map<DocStoreName, () => void>();
  const follow = (name: DocStoreName): void => {
    subscriptions.get(name)?.();
    subscriptions.delete(name);
    const store = getDocStore(name) as WatchedStore<unknown> | undefined;
    if (store) subscriptions.set(name, store.subscribe(() => listener()));
  };
  for (const name of names) follow(name);
  const stopRegistrations = onDocStores((name) => {
    if (!names.includes(name)) return;
    follow(name);
    listener();
  });
  return () => {
    stopRegistrations();
    for (const unsubscribe of subscriptions.values()) unsubscribe();
    subscriptions.clear();
  };
}
