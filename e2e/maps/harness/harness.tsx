// The application root with the maps, stations, places, persons, case events, workspace and links stores
// and the command list reachable from the test through `window.__mapsHarness`.
import { composePage } from '../../../web/compose';
import { createRoot } from 'react-dom/client';
import { activeDocumentStore } from '../../../web/model/activeDocumentStore';
import { btsStore } from '../../../web/maps/btsStore';
import { mapsStore } from '../../../web/maps/mapsStore';
import { mapEditorStore } from '../../../web/maps/mapEditorStore';
import { mapScreenToWorld, mapWorldToScreen } from '../../../web/maps/mapProjection';
import { currentBasemaps } from '../../../web/model/basemaps';
import { personsStore } from '../../../web/registry/personsStore';
import { caseEventsStore } from '../../../web/registry/caseEventsStore';
import { workspaceStore } from '../../../web/model/workspaceStore';
import { linksStore } from '../../../web/registry/links/linksStore';
import { App } from '../../../web/shell/App';
import { getCommands } from '../../../web/shell/commandList';
import { applyStoredTheme, setTheme } from '../../../web/ui/theme';
import { placesStore } from '../../../web/registry/placesStore';
import { whenImagesLoaded } from '../../../web/maps/imageLoads';
import { newPlaceCard } from '../../../web/model/elementFactories';
import { AllPlacesMapDialog } from '../../../web/maps/AllPlacesMapDialog';
import '../../../web/styles/index.css';

// The page as the application composes it.
composePage();

/** The open map editor's canvas: its page box and the size the editor measures. */
function canvasBox() {
  const node = document.querySelector<HTMLElement>('[data-testid="map-canvas"]');
  if (!node) throw new Error('no map canvas');
  const box = node.getBoundingClientRect();
  return { left: box.left, top: box.top, size: { width: Math.floor(node.clientWidth), height: Math.floor(node.clientHeight) } };
}

/** A world point of the map as a page point. */
function pagePoint(mapId: string, p: { x: number; y: number }) {
  const map = mapsStore.getState().maps[mapId];
  const { left, top, size } = canvasBox();
  const s = mapWorldToScreen(currentBasemaps()[map.basemap], map.view, size, p);
  return { x: left + s.x, y: top + s.y };
}

/** The world point of the map under a page point. */
function worldPoint(mapId: string, x: number, y: number) {
  const map = mapsStore.getState().maps[mapId];
  const { left, top, size } = canvasBox();
  return mapScreenToWorld(currentBasemaps()[map.basemap], map.view, size, { x: x - left, y: y - top });
}

/** How many steps the map's undo history holds; the map ends as it was. */
function undoDepth(mapId: string): number {
  const maps = mapsStore.getState();
  let depth = 0;
  while (maps.canUndo(mapId)) {
    maps.undo(mapId);
    depth += 1;
  }
  for (let i = 0; i < depth; i++) maps.redo(mapId);
  return depth;
}

/** Shows the all-places dialog in a root of its own until it is closed. */
function openAllPlaces(): void {
  const host = document.body.appendChild(document.createElement('div'));
  const root = createRoot(host);
  const close = () => {
    root.unmount();
    host.remove();
  };
  root.render(<AllPlacesMapDialog onClose={close} />);
}

(window as unknown as { __mapsHarness: unknown }).__mapsHarness = {
  mapsStore,
  mapEditorStore,
  personsStore,
  caseEventsStore,
  pagePoint,
  worldPoint,
  undoDepth,
  basemaps: currentBasemaps,
  btsStore,
  workspaceStore,
  linksStore,
  placesStore,
  activeDocumentStore,
  whenImagesLoaded,
  setTheme,
  newPlaceCard,
  openAllPlaces,
  openDoc: () => activeDocumentStore.getState().doc,
  runCommand: (id: string) => getCommands().find((command) => command.id === id)?.run(),
};
applyStoredTheme();
const element = document.getElementById('root');
if (element) createRoot(element).render(<App />);
