// The map editor's interface state: tool, selection, drafts, drawing
// defaults, the pending pin, the time filter and the station flyout. One
// store for the page, never saved; opening another map resets it.
import { createStore, type StoreApi } from 'zustand/vanilla';
import { useStore } from 'zustand';
import type { Point } from '../model/boardRecords';

export type MapToolId = 'select' | 'brush' | 'line' | 'area' | 'place' | 'text' | 'snippet';

export const MAP_DRAW_PALETTE = ['#e53935', '#fb8c00', '#fdd835', '#43a047', '#1e88e5', '#8e24aa', '#212121', '#ffffff'] as const;
export const MAP_STROKE_WIDTHS = [2, 4, 8] as const;
/** The fill opacity of areas drawn with the area tool. */
export const DEFAULT_AREA_OPACITY = 0.3;

export interface MapSnippet {
  a: Point;
  b: Point;
}

export interface MapEditorFields {
  tool: MapToolId;
  /** Shape ids and place items "place:<id>". */
  selection: string[];
  editingId: string | null;
  areaDraft: Point[] | null;
  color: string;
  width: number;
  arrow: boolean;
  namingPlaceId: string | null;
  until: number | null;
  routesOpen: Record<string, boolean>;
  savedUntil: Record<string, number | null>;
  visibleIds: ReadonlySet<string> | null;
  pinPlaceId: string | null;
  snippet: MapSnippet | null;
  routePersons: string[];
  btsPanel: boolean;
  btsInfo: { id: string; x: number; y: number } | null;
}

export interface MapEditorState extends MapEditorFields {
  setSelection(selection: string[]): void;
  setEditingId(id: string | null): void;
  setAreaDraft(draft: Point[] | null): void;
  setNamingPlaceId(id: string | null): void;
  setUntil(until: number | null): void;
  setVisibleIds(ids: ReadonlySet<string> | null): void;
  setPinPlaceId(id: string | null): void;
  setSnippet(snippet: MapSnippet | null): void;
  setBtsInfo(info: MapEditorFields['btsInfo']): void;
  setTool(tool: MapToolId): void;
  setDefaults(patch: Partial<Pick<MapEditorFields, 'color' | 'width' | 'arrow'>>): void;
  setBtsPanel(open: boolean): void;
  setRoutesOpen(mapId: string, open: boolean): void;
  toggleRoutePerson(personId: string): void;
  /** Back to a fresh editor; the drawing defaults and the routes panels' memory stay. */
  reset(): void;
}

export type MapEditorStore = StoreApi<MapEditorState>;

const cleared = (): Omit<MapEditorFields, 'color' | 'width' | 'arrow' | 'routesOpen' | 'savedUntil'> => ({
  tool: 'select',
  selection: [],
  editingId: null,
  areaDraft: null,
  namingPlaceId: null,
  until: null,
  visibleIds: null,
  pinPlaceId: null,
  snippet: null,
  routePersons: [],
  btsPanel: false,
  btsInfo: null,
});

export function createMapEditorStore(): MapEditorStore {
  return createStore<MapEditorState>()((set, get) => ({
    ...cleared(),
    color: MAP_DRAW_PALETTE[0],
    width: 4,
    arrow: false,
    routesOpen: {},
    savedUntil: {},

    setSelection: (selection) => set({ selection }),
    setEditingId: (editingId) => set({ editingId }),
    setAreaDraft: (areaDraft) => set({ areaDraft }),
    setNamingPlaceId: (namingPlaceId) => set({ namingPlaceId }),
    setUntil: (until) => set({ until }),
    setVisibleIds: (visibleIds) => set({ visibleIds }),
    setPinPlaceId: (pinPlaceId) => set({ pinPlaceId }),
    setSnippet: (snippet) => set({ snippet }),
    setBtsInfo: (btsInfo) => set({ btsInfo }),
    setTool: (tool) => set({ tool, areaDraft: null, snippet: null, btsPanel: false, btsInfo: null }),
    setDefaults: (patch) => set(patch),
    setBtsPanel: (btsPanel) => set({ btsPanel, btsInfo: null }),

    setRoutesOpen(mapId, open) {
      const { routesOpen, savedUntil, until } = get();
      if (open) {
        const kept = Object.prototype.hasOwnProperty.call(savedUntil, mapId) ? savedUntil[mapId] : null;
        set({ routesOpen: { ...routesOpen, [mapId]: true }, until: kept });
      } else {
        set({ routesOpen: { ...routesOpen, [mapId]: false }, savedUntil: { ...savedUntil, [mapId]: until }, until: null });
      }
    },

    toggleRoutePerson(personId) {
      const { routePersons } = get();
      set({
        routePersons: routePersons.includes(personId)
          ? routePersons.filter((id) => id !== personId)
          : [...routePersons, personId],
      });
    },

    reset: () => set(cleared()),
  }));
}

export const mapEditorStore = createMapEditorStore();

/** Selector hook; also offers the store's getState. */
export const useMapEditor = Object.assign(
  function useMapEditor<T>(selector: (state: MapEditorState) => T): T {
    return useStore(mapEditorStore, selector);
  },
  { getState: mapEditorStore.getState, setState: mapEditorStore.setState, subscribe: mapEditorStore.subscribe },
);
