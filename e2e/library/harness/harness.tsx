// The application root with the stores the library drawers read and drive,
// reachable from the test through `window.__libraryHarness`.
import { composePage } from '../../../web/compose';
import { createRoot } from 'react-dom/client';
import { activeDocumentStore } from '../../../web/model/activeDocumentStore';
import { dbPutImage, dbPutMedia } from '../../../web/model/persistence';
import { workspaceStore } from '../../../web/model/workspaceStore';
import { bumpLibrary, libraryStore } from '../../../web/media/libraryStore';
import { mapsStore } from '../../../web/maps/mapsStore';
import { mapScreenToWorld } from '../../../web/maps/mapProjection';
import { currentBasemaps } from '../../../web/model/basemaps';
import { caseEventsStore } from '../../../web/registry/caseEventsStore';
import { personsStore } from '../../../web/registry/personsStore';
import { placesStore } from '../../../web/registry/placesStore';
import { timelinesStore } from '../../../web/timelines/timelinesStore';
import { App } from '../../../web/shell/App';
import { shellStore } from '../../../web/ui/shellStore';
import { applyStoredTheme } from '../../../web/ui/theme';
import '../../../web/styles/index.css';

// The page as the application composes it.
composePage();

/** The world point of the map under a page point of the open map canvas. */
function mapWorldPoint(mapId: string, x: number, y: number) {
  const node = document.querySelector<HTMLElement>('[data-testid="map-canvas"]');
  if (!node) throw new Error('no map canvas');
  const box = node.getBoundingClientRect();
  const map = mapsStore.getState().maps[mapId];
  const size = { width: Math.floor(node.clientWidth), height: Math.floor(node.clientHeight) };
  return mapScreenToWorld(currentBasemaps()[map.basemap], map.view, size, { x: x - box.left, y: y - box.top });
}

/** A PNG of the size, filled with the colour and a darker stripe. */
async function picture(width: number, height: number, color: string): Promise<Blob> {
  const canvas = new OffscreenCanvas(width, height);
  const g = canvas.getContext('2d') as OffscreenCanvasRenderingContext2D;
  g.fillStyle = color;
  g.fillRect(0, 0, width, height);
  g.fillStyle = '#0006';
  g.fillRect(0, height * 0.6, width, height * 0.15);
  return canvas.convertToBlob({ type: 'image/png' });
}

(window as unknown as { __libraryHarness: unknown }).__libraryHarness = {
  workspaceStore,
  activeDocumentStore,
  personsStore,
  placesStore,
  caseEventsStore,
  mapsStore,
  timelinesStore,
  shellStore,
  libraryStore,
  bumpLibrary,
  dbPutImage,
  dbPutMedia,
  picture,
  mapWorldPoint,
};
applyStoredTheme();
const element = document.getElementById('root');
if (element) createRoot(element).render(<App />);
