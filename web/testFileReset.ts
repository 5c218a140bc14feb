// Most test files share their worker with the files run before them: the
// worker keeps its loaded packages (React, Konva, zod, jsdom and its window),
// which is most of what a test file used to pay for in a worker of its own.
// What one file leaves behind is taken away after it, so the next one starts
// as it would in a fresh worker: the page's own modules are loaded anew (their
// stores, slots and database handles with them), the in-memory IndexedDB is
// a new, empty one, timers and stubbed globals are real again, and the window
// loses what the file rendered, listened to and stored.
//
// Files this cannot undo for keep a worker of their own (vitest.config.ts):
// module mocks, and changes to the window's own objects and prototypes.
import 'fake-indexeddb/auto';
import { IDBFactory } from 'fake-indexeddb';
import Dexie from 'dexie';
import { afterAll, vi } from 'vitest';

type Listening = [EventTarget, string, EventListenerOrEventListenerObject | null, boolean | EventListenerOptions | undefined];

const listening: Listening[] = [];
const putBack: (() => void)[] = [];

// Listeners put on the window, the document, <html> or <body> outlive the file
// that added them (a component never unmounted, a module's own listener):
// each is noted, and removed after the file.
function noteListeners(target: EventTarget) {
  const own = Object.getOwnPropertyDescriptor(target, 'addEventListener');
  const add = target.addEventListener;
  Object.defineProperty(target, 'addEventListener', {
    configurable: true,
    writable: true,
    value(type: string, listener: EventListenerOrEventListenerObject | null, options?: boolean | AddEventListenerOptions) {
      listening.push([target, type, listener, options]);
      add.call(target, type, listener, options);
    },
  });
  putBack.push(() => {
    if (own) Object.defineProperty(target, 'addEventListener', own);
    else delete (target as { addEventListener?: unknown }).addEventListener;
  });
}

function clearAttributes(element: Element) {
  for (const name of element.getAttributeNames()) element.removeAttribute(name);
}

const firstAddress = typeof window === 'undefined' ? '' : window.location.href;

if (typeof window !== 'undefined') {
  for (const target of [window, document, document.documentElement, document.body]) noteListeners(target);
}

afterAll(async () => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.unstubAllEnvs();
  if (typeof window !== 'undefined') {
    const { cleanup } = await import('@testing-library/react');
    cleanup();
    for (const [target, type, listener, options] of listening.splice(0)) target.removeEventListener(type, listener, options);
    for (const undo of putBack.splice(0)) undo();
    document.head.replaceChildren();
    document.body.replaceChildren();
    clearAttributes(document.documentElement);
    clearAttributes(document.body);
    window.localStorage.clear();
    window.sessionStorage.clear();
    if (window.location.href !== firstAddress) window.history.replaceState(null, '', firstAddress);
  }
  const factory = new IDBFactory();
  globalThis.indexedDB = factory;
  Dexie.dependencies.indexedDB = factory;
  vi.resetModules();
});
