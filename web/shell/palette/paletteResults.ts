// What the palette lists for a query, and which result Enter chooses.
import { openSearchResult, type OpenResultOptions } from './openSearchResult';
import { closePalette } from '../../ui/paletteStore';
import { pushRecent, readRecent } from './recentResults';
import { refreshRecentItem } from './resultRecords';
import { searchIndex } from './searchMatch';
import type { FoundGroup, SearchGroup, SearchResult } from './searchTypes';

export const RECENT_GROUP_TITLE = 'Ostatnio użyte';

/** The recent items as they read now, without the gone ones; no group when none is left. */
export function recentGroups(): FoundGroup[] {
  const results = readRecent()
    .map(refreshRecentItem)
    .filter((result): result is SearchResult => result !== null);
  return results.length > 0 ? [{ group: RECENT_GROUP_TITLE, results }] : [];
}

/** The groups shown for a query: the matches, or the recent items while the query is blank. */
export function shownGroups(query: string, index: readonly SearchGroup[]): FoundGroup[] {
  return query.trim() !== '' ? searchIndex(query, index) : recentGroups();
}

export function flatResults(groups: readonly FoundGroup[]): SearchResult[] {
  return groups.flatMap((group) => group.results);
}

/**
 * The result Enter chooses: the active row while the shown results follow the
 * typed text; otherwise (the results lag behind the typing) the first match of
 * the typed text itself.
 */
export function resultForEnter(
  typed: string,
  shownQuery: string,
  shown: readonly SearchResult[],
  active: number,
  index: readonly SearchGroup[],
): SearchResult | undefined {
  if (typed === shownQuery) return shown[active];
  return flatResults(searchIndex(typed, index))[0];
}

/** The palette closes first; a result that was opened, inserted or run goes to the head of the recent list. */
export function choosePaletteResult(result: SearchResult | undefined, options: OpenResultOptions): void {
  if (!result) return;
  closePalette();
  if (openSearchResult(result, options)) pushRecent(result);
}
