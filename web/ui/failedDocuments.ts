// The documents whose view failed the last time they were open, remembered
// across starts under `quovra.failedDocs.v1`: a remembered tab of one of them
// is not opened by itself at the next start. A document leaves the list once
// its view is drawn.
import { reachableStorage } from './shellStore';

export const FAILED_DOCS_STORAGE_KEY = 'quovra.failedDocs.v1';

export interface FailedDocument {
  kind: 'board' | 'map' | 'timeline';
  id: string;
  name: string;
}

type DocStorage = Pick<Storage, 'getItem' | 'setItem'>;

function isFailedDocument(value: unknown): value is FailedDocument {
  if (typeof value !== 'object' || value === null) return false;
  const { kind, id, name } = value as Record<string, unknown>;
  return (kind === 'board' || kind === 'map' || kind === 'timeline') && typeof id === 'string' && typeof name === 'string';
}

export function failedDocuments(storage: DocStorage | null = reachableStorage()): FailedDocument[] {
  try {
    const parsed: unknown = JSON.parse(storage?.getItem(FAILED_DOCS_STORAGE_KEY) ?? '[]');
    return Array.isArray(parsed) ? parsed.filter(isFailedDocument) : [];
  } catch {
    return [];
  }
}

function store(list: readonly FailedDocument[], storage: DocStorage | null): void {
  try {
    storage?.setItem(FAILED_DOCS_STORAGE_KEY, JSON.stringify(list));
  } catch {
    // A full or blocked storage forgets the failure; the view's notice still shows.
  }
}

export function rememberFailedDocument(doc: FailedDocument, storage: DocStorage | null = reachableStorage()): void {
  const list = failedDocuments(storage).filter((d) => d.kind !== doc.kind || d.id !== doc.id);
  store([...list, doc], storage);
}

export function forgetFailedDocument(kind: FailedDocument['kind'], id: string, storage: DocStorage | null = reachableStorage()): void {
  const list = failedDocuments(storage);
  const kept = list.filter((d) => d.kind !== kind || d.id !== id);
  if (kept.length !== list.length) store(kept, storage);
}
