// Lists below the application frame open documents through the opener the
// frame's navigation sets here: the tab first, then the document, then the
// open drawer closes. Until it is set, opening does nothing.
import type { DocRef } from './activeDocumentStore';

export interface OpenDocumentOptions {
  /** Open the document in a new tab. */
  newTab?: boolean;
  /** Leave the open drawer open (the case drawer after a new case). */
  keepDrawer?: boolean;
}

export type DocumentOpener = (ref: DocRef, options?: OpenDocumentOptions) => void;

let opener: DocumentOpener | null = null;

export function setDocumentOpener(next: DocumentOpener): () => void {
  opener = next;
  return () => {
    if (opener === next) opener = null;
  };
}

/** Opens a document in its tab; a document that does not exist changes nothing. */
export function openDocument(ref: DocRef, options: OpenDocumentOptions = {}): void {
  opener?.(ref, options);
}
