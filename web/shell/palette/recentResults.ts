// The recently chosen results, newest first, in local storage. What is shown
// of them is refreshed from the stores each time the list is shown.
import { SEARCH_KINDS, type SearchKind, type SearchResult } from './searchTypes';

export const RECENT_STORAGE_KEY = 'quovra.recent.v1';
export const RECENT_MAX = 8;

const DOC_KINDS = ['board', 'map', 'timeline'] as const;

function isSearchKind(value: unknown): value is SearchKind {
  return typeof value === 'string' && (SEARCH_KINDS as readonly string[]).includes(value);
}

/** A stored item as a clean result, or null when it lacks its kind, id or label. */
function storedResult(value: unknown): SearchResult | null {
  if (value === null || typeof value !== 'object' || Array.isArray(value)) return null;
  const item = value as Record<string, unknown>;
  if (!isSearchKind(item.kind) || typeof item.id !== 'string' || typeof item.label !== 'string') return null;
  const result: SearchResult = { kind: item.kind, id: item.id, label: item.label };
  if (typeof item.sub === 'string') result.sub = item.sub;
  if ((DOC_KINDS as readonly unknown[]).includes(item.docKind)) result.docKind = item.docKind as SearchResult['docKind'];
  if (typeof item.boardId === 'string') result.boardId = item.boardId;
  if (typeof item.keys === 'string') result.keys = item.keys;
  return result;
}

function storage(): Storage | undefined {
  return globalThis.localStorage;
}

/** The stored list; anything unreadable gives an empty list. */
export function readRecent(): SearchResult[] {
  try {
    const raw = storage()?.getItem(RECENT_STORAGE_KEY);
    if (raw === null || raw === undefined) return [];
    const parsed: unknown = JSON.parse(raw);
    if (!Array.isArray(parsed)) return [];
    const results: SearchResult[] = [];
    for (const value of parsed) {
      const result = storedResult(value);
      if (result) results.push(result);
    }
    return results.slice(0, RECENT_MAX);
  } catch {
    return [];
  }
}

/** Puts the result, as it was shown, at the head of the list; an older entry for it goes. */
export function pushRecent(result: SearchResult): void {
  const rest = readRecent().filter((item) => item.kind !== result.kind || item.id !== result.id);
  try {
    storage()?.setItem(RECENT_STORAGE_KEY, JSON.stringify([result, ...rest].slice(0, RECENT_MAX)));
  } catch {
    // Storage full or blocked: the list is simply not updated.
  }
}
