// Presentation mode: a full-screen walk through the boards of one case with
// the editing chrome hidden. The store owns entering and leaving and the
// full-screen request; the keys live in the keyboard map, the bar in the
// board overlays.
import { useStore } from 'zustand';
import { createStore, type StoreApi } from 'zustand/vanilla';
import { workspaceStore, type WorkspaceStore } from '../../model/workspaceStore';
import { shellStore, type ShellStore } from '../../ui/shellStore';

export interface PresentationState {
  on: boolean;
  enter(): void;
  exit(): void;
}

export type PresentationStore = StoreApi<PresentationState>;

/** The part of the document that full screen is asked of. */
export interface FullscreenDocument {
  readonly documentElement: { requestFullscreen(): Promise<void> };
  readonly fullscreenElement: Element | null;
  exitFullscreen(): Promise<void>;
  addEventListener(type: 'fullscreenchange', listener: () => void): void;
  removeEventListener(type: 'fullscreenchange', listener: () => void): void;
}

export interface PresentationDeps {
  workspace: WorkspaceStore;
  shell: ShellStore;
  /** The page's document; null where there is none (full screen is then never asked). */
  fullscreen: () => FullscreenDocument | null;
}

function pageDocument(): FullscreenDocument | null {
  return typeof document === 'undefined' ? null : (document as unknown as FullscreenDocument);
}

/** Runs a platform call that may throw or reject; a failure is ignored. */
function ignoreFailure(call: () => Promise<void> | void): void {
  try {
    const result = call();
    if (result && typeof result.catch === 'function') result.catch(() => {});
  } catch {
    // Refused or unsupported: the presentation runs in the window.
  }
}

export function createPresentationStore(deps: PresentationDeps): PresentationStore {
  // Whether the current presentation put the document into full screen.
  let fullscreenOurs = false;
  let watchedDoc: FullscreenDocument | null = null;

  const store = createStore<PresentationState>()((set, get) => {
    const onFullscreenChange = (): void => {
      if (!get().on || !fullscreenOurs || watchedDoc?.fullscreenElement) return;
      // The platform's own key left full screen: the presentation ends with it.
      fullscreenOurs = false;
      get().exit();
    };

    const stopWatching = (): FullscreenDocument | null => {
      const doc = watchedDoc;
      doc?.removeEventListener('fullscreenchange', onFullscreenChange);
      watchedDoc = null;
      return doc;
    };

    const askFullscreen = (doc: FullscreenDocument): void => {
      watchedDoc = doc;
      doc.addEventListener('fullscreenchange', onFullscreenChange);
      let request: Promise<void>;
      try {
        request = doc.documentElement.requestFullscreen();
      } catch {
        return;
      }
      Promise.resolve(request).then(
        () => {
          fullscreenOurs = get().on;
          // The presentation ended before the grant arrived: leave again at once.
          if (!fullscreenOurs) ignoreFailure(() => doc.exitFullscreen());
        },
        () => {},
      );
    };

    return {
      on: false,

      enter() {
        const workspace = deps.workspace.getState();
        if (get().on || workspace.activeBoardId === null) return;
        workspace.setEditingId(null);
        workspace.setSelection([]);
        workspace.setTool('select');
        deps.shell.getState().close();
        set({ on: true });
        const doc = deps.fullscreen();
        if (doc) askFullscreen(doc);
      },

      exit() {
        if (!get().on) return;
        set({ on: false });
        deps.shell.getState().close();
        const doc = stopWatching();
        const leave = fullscreenOurs || (doc?.fullscreenElement ?? null) !== null;
        fullscreenOurs = false;
        if (doc && leave) ignoreFailure(() => doc.exitFullscreen());
      },
    };
  });

  // A board that goes away (deleted, or another kind of document opened) ends it.
  deps.workspace.subscribe((state, previous) => {
    if (state.activeBoardId === null && previous.activeBoardId !== null) store.getState().exit();
  });

  return store;
}

export const presentationStore: PresentationStore = createPresentationStore({
  workspace: workspaceStore,
  shell: shellStore,
  fullscreen: pageDocument,
});

export function usePresentation<T>(selector: (state: PresentationState) => T): T {
  return useStore(presentationStore, selector);
}

export function usePresenting(): boolean {
  return usePresentation((state) => state.on);
}

export function isPresenting(): boolean {
  return presentationStore.getState().on;
}
