// What the palette finds and keeps: results, index entries and groups.
import type { DocKind } from '../../model/activeDocumentStore';

export type SearchKind = 'case' | 'doc' | 'person' | 'place' | 'event' | 'element' | 'command';

export const SEARCH_KINDS: readonly SearchKind[] = Object.freeze([
  'case',
  'doc',
  'person',
  'place',
  'event',
  'element',
  'command',
]);

/** One row of the palette; also the stored form of a recent item. */
export interface SearchResult {
  kind: SearchKind;
  id: string;
  label: string;
  /** A dimmer second text, shown but never matched. */
  sub?: string;
  /** `doc` only. */
  docKind?: DocKind;
  /** `element` only: the board holding the element. */
  boardId?: string;
  /** `command` only: the shortcut text. */
  keys?: string;
}

/** A result with the folded text that queries are matched against. */
export interface SearchEntry {
  result: SearchResult;
  text: string;
}

export type SearchGroupTitle = 'Quovra' | 'Dokumenty' | 'Osoby' | 'Miejsca' | 'Wydarzenia' | 'Elementy tablic' | 'Polecenia';

/** The index: groups in this order, each with its entries in the stores' order. */
export const SEARCH_GROUP_TITLES: readonly SearchGroupTitle[] = Object.freeze([
  'Quovra',
  'Dokumenty',
  'Osoby',
  'Miejsca',
  'Wydarzenia',
  'Elementy tablic',
  'Polecenia',
]);

export type SearchGroup = readonly [title: SearchGroupTitle, entries: readonly SearchEntry[]];

/** A non-empty group of found results. */
export interface FoundGroup {
  group: string;
  results: SearchResult[];
}
