// Matching and ranking: a query is found at the start of a text (rank 0), at
// the start of a word (1) or inside a word (2); only its first occurrence counts.
import { isPhoneQuery, phoneDigits } from '../../registry/phoneIndex';
import { foldForSearch } from '../../registry/mentions/foldForSearch';
import type { FoundGroup, SearchEntry, SearchGroup, SearchResult } from './searchTypes';

export const RESULTS_PER_GROUP = 6;

export type MatchRank = 0 | 1 | 2;

const SEPARATOR = /[\s\-_.,;:()/]/;

/** The rank of the query's first occurrence in the text, or null when it does not occur. */
export function matchRank(text: string, query: string): MatchRank | null {
  const at = text.indexOf(query);
  if (at < 0) return null;
  if (at === 0) return 0;
  return SEPARATOR.test(text[at - 1]) ? 1 : 2;
}

/**
 * Up to n results, rank 0 first, then 1, then 2, each rank in index order.
 * The scan stops as soon as n results of rank 0 are found.
 */
export function rankedMatches(entries: readonly SearchEntry[], query: string, n: number): SearchResult[] {
  const buckets: [SearchResult[], SearchResult[], SearchResult[]] = [[], [], []];
  for (const entry of entries) {
    const rank = matchRank(entry.text, query);
    if (rank === null) continue;
    buckets[rank].push(entry.result);
    if (buckets[0].length >= n) break;
  }
  return [...buckets[0], ...buckets[1], ...buckets[2]].slice(0, n);
}

/**
 * The groups holding matches, in index order. A phone-like query searches the
 * persons by its digits alone; every other group by the folded query as typed.
 */
export function searchIndex(query: string, groups: readonly SearchGroup[], n: number = RESULTS_PER_GROUP): FoundGroup[] {
  const folded = foldForSearch(query.trim());
  if (folded === '') return [];
  const personsQuery = isPhoneQuery(query) ? phoneDigits(query) : folded;
  const found: FoundGroup[] = [];
  for (const [title, entries] of groups) {
    const results = rankedMatches(entries, title === 'Osoby' ? personsQuery : folded, n);
    if (results.length > 0) found.push({ group: title, results });
  }
  return found;
}
