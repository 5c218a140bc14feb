// Lists below the application frame open documents through the opener the
// frame's navigation sets here: the tab first, then the document, then the
// open drawer closes. Until it is set, opening does nothing.
import type { DocRef } from './activeDocumentStore';
import { createSlot } from './slot';

export interface OpenDocumentOptions {
  /** Open the document in a new tab. */
  newTab?: boolean;
  /** Leave the open drawer open (the case drawer after a new case). */
  keepDrawer?: boolean;
}

export type DocumentOpener = (ref: DocRef, options?: OpenDocumentOptions) => void;

const opener = createSlot<DocumentOpener>('setDocumentOpener');

export function setDocumentOpener(next: DocumentOpener): () => void {
  return opener.fill(next);
}

/** Opens a document in its tab; a document that does not exist changes nothing. */
export function openDocument(ref: DocRef, options: OpenDocumentOptions = {}): void {
  opener.get()?.(ref, options);
}
