// The pointer handlers of a row that opens a document: a click opens it here
// or, with Ctrl, Cmd or the middle button, in a new tab.
import type { MouseEvent } from 'react';
import type { DocRef } from '../../model/activeDocumentStore';
import { openDocument, wantsNewTab } from './navigation';

export interface DocOpenHandlers {
  onClick(event: MouseEvent): void;
  onAuxClick(event: MouseEvent): void;
  onMouseDown(event: MouseEvent): void;
}

/** A click calls `open` with whether a new tab is wanted; the middle button always wants one. */
export function newTabClickHandlers(open: (newTab: boolean) => void): DocOpenHandlers {
  return {
    onClick(event) {
      open(wantsNewTab(event));
    },
    onAuxClick(event) {
      if (event.button !== 1) return;
      event.preventDefault();
      open(true);
    },
    // A middle press must not start the platform's auto-scroll.
    onMouseDown(event) {
      if (event.button === 1) event.preventDefault();
    },
  };
}

/** `before` runs first on every opening click (a menu closes itself there). */
export function docOpenHandlers(ref: DocRef, before?: () => void): DocOpenHandlers {
  return newTabClickHandlers((newTab) => {
    before?.();
    openDocument(ref, { newTab });
  });
}
