// The rules of the tab strip as pure operations over the tab list. Each
// returns the list it was given when nothing changes.
import type { DocKind, DocRef } from '../../model/activeDocumentStore';

export const DOC_KINDS: readonly DocKind[] = Object.freeze(['board', 'map', 'timeline']);

/** The largest number of tabs. */
export const MAX_TABS = 20;

export interface TabList {
  tabs: readonly DocRef[];
  /** -1 exactly when `tabs` is empty. */
  activeIndex: number;
}

export const NO_TABS: TabList = Object.freeze({ tabs: Object.freeze([]) as readonly DocRef[], activeIndex: -1 });

export function sameDoc(a: DocRef | null | undefined, b: DocRef | null | undefined): boolean {
  return !!a && !!b && a.kind === b.kind && a.id === b.id;
}

export function isDocKind(value: unknown): value is DocKind {
  return typeof value === 'string' && (DOC_KINDS as readonly string[]).includes(value);
}

/** The element id of a tab's main button. */
export function tabDomId(ref: DocRef): string {
  return `tab-${ref.kind}-${ref.id}`;
}

export function activeTab(list: TabList): DocRef | null {
  return list.activeIndex >= 0 ? (list.tabs[list.activeIndex] ?? null) : null;
}

const inList = (list: TabList, index: number): boolean =>
  Number.isInteger(index) && index >= 0 && index < list.tabs.length;

/**
 * Shows `ref` in a tab: its own tab when it has one; else in place of the
 * active tab, unless a new tab is asked for (or there is no active tab), in
 * which case it is appended and the leftmost tab goes past the limit.
 */
export function openTabIn(list: TabList, ref: DocRef, inNewTab: boolean): TabList {
  const own = list.tabs.findIndex((tab) => sameDoc(tab, ref));
  if (own >= 0) return own === list.activeIndex ? list : { tabs: list.tabs, activeIndex: own };
  const tab: DocRef = { kind: ref.kind, id: ref.id };
  if (!inNewTab && list.activeIndex >= 0) {
    const tabs = list.tabs.slice();
    tabs[list.activeIndex] = tab;
    return { tabs, activeIndex: list.activeIndex };
  }
  const tabs = [...list.tabs, tab];
  if (tabs.length > MAX_TABS) tabs.shift();
  return { tabs, activeIndex: tabs.length - 1 };
}

export function closeTabIn(list: TabList, index: number): TabList {
  if (!inList(list, index)) return list;
  const tabs = list.tabs.filter((_tab, i) => i !== index);
  let activeIndex = list.activeIndex;
  if (tabs.length === 0) activeIndex = -1;
  else if (index < activeIndex) activeIndex -= 1;
  else if (index === activeIndex) activeIndex = Math.min(activeIndex, tabs.length - 1);
  return { tabs, activeIndex };
}

/** Takes the tab out at `from` and puts it at `to` of the shortened list; the active document stays active. */
export function moveTabIn(list: TabList, from: number, to: number): TabList {
  if (from === to || !inList(list, from) || !inList(list, to)) return list;
  const active = activeTab(list);
  const tabs = list.tabs.slice();
  const [moved] = tabs.splice(from, 1);
  tabs.splice(to, 0, moved);
  return { tabs, activeIndex: active ? tabs.indexOf(active) : -1 };
}

export function activateTabIn(list: TabList, index: number): TabList {
  if (!inList(list, index) || index === list.activeIndex) return list;
  return { tabs: list.tabs, activeIndex: index };
}

/**
 * Removes every tab that `keep` refuses. A surviving active tab stays active;
 * otherwise the tab that followed it takes over (the last one when none did).
 */
export function pruneTabsIn(list: TabList, keep: (ref: DocRef) => boolean): TabList {
  const kept = list.tabs.filter((tab) => keep(tab));
  if (kept.length === list.tabs.length) return list;
  if (kept.length === 0) return { tabs: kept, activeIndex: -1 };
  const active = activeTab(list);
  if (active && kept.includes(active)) return { tabs: kept, activeIndex: kept.indexOf(active) };
  let removedBefore = 0;
  for (let i = 0; i < list.activeIndex; i += 1) if (!kept.includes(list.tabs[i])) removedBefore += 1;
  const activeIndex = Math.min(Math.max(list.activeIndex - removedBefore, 0), kept.length - 1);
  return { tabs: kept, activeIndex };
}

/**
 * The tabs from their stored text: entries of a known kind with a text id,
 * no duplicates, at most `MAX_TABS`, each accepted by `keep`. The active tab
 * is the stored entry at the stored index when it was taken, else the first.
 */
export function parseStoredTabs(raw: string | null, keep: (ref: DocRef) => boolean): TabList {
  if (raw === null) return NO_TABS;
  try {
    const stored: unknown = JSON.parse(raw);
    if (typeof stored !== 'object' || stored === null) return NO_TABS;
    const entries = (stored as { tabs?: unknown }).tabs;
    if (!Array.isArray(entries)) return NO_TABS;
    const tabs: DocRef[] = [];
    const refs = entries.map((entry: unknown): DocRef | null => {
      if (typeof entry !== 'object' || entry === null) return null;
      const { kind, id } = entry as { kind?: unknown; id?: unknown };
      return isDocKind(kind) && typeof id === 'string' ? { kind, id } : null;
    });
    for (const ref of refs) {
      if (ref === null || tabs.length >= MAX_TABS || tabs.some((tab) => sameDoc(tab, ref)) || !keep(ref)) continue;
      tabs.push(ref);
    }
    if (tabs.length === 0) return NO_TABS;
    const storedActive = (stored as { activeIndex?: unknown }).activeIndex;
    const activeRef = Number.isInteger(storedActive) ? refs[storedActive as number] : undefined;
    const found = activeRef ? tabs.findIndex((tab) => sameDoc(tab, activeRef)) : -1;
    const activeIndex = found >= 0 ? found : 0;
    return { tabs, activeIndex };
  } catch {
    return NO_TABS;
  }
}

export function serializeTabs(list: TabList): string {
  return JSON.stringify({ tabs: list.tabs.map((tab) => ({ kind: tab.kind, id: tab.id })), activeIndex: list.activeIndex });
}
