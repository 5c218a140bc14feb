// The application root with the station, maps, map editor and settings stores
// and the map projection reachable through `window.__stationsHarness`. Until
// the map editor carries them, the map's station buttons and the station
// bubble are shown over the open map by `showMapControls`.
import { createRoot } from 'react-dom/client';
import { activeDocumentStore, useActiveDocument } from '../../../web/model/activeDocumentStore';
import { currentBasemaps } from '../../../web/model/basemaps';
import { workspaceStore } from '../../../web/model/workspaceStore';
import { btsStore } from '../../../web/maps/btsStore';
import { BtsInfoBubble } from '../../../web/maps/BtsInfoBubble';
import { MapBtsButtons } from '../../../web/maps/MapBtsButtons';
import { mapEditorStore } from '../../../web/maps/mapEditorStore';
import { mapScreenToWorld, mapWorldToScreen } from '../../../web/maps/mapProjection';
import { mapsStore, useMaps } from '../../../web/maps/mapsStore';
import { App } from '../../../web/shell/App';
import { settingsDialogStore } from '../../../web/shell/settings/settingsDialogStore';
import { applyStoredTheme } from '../../../web/ui/theme';
import '../../../web/styles/index.css';

function MapControls() {
  const doc = useActiveDocument((state) => state.doc);
  const map = useMaps((state) => (doc?.kind === 'map' ? state.maps[doc.id] : undefined));
  if (!map) return null;
  return (
    <div className="harness-map-controls" style={{ position: 'fixed', left: 56, top: 92, right: 0, bottom: 0, pointerEvents: 'none' }}>
      <div className="toolbox toolbox-float" role="toolbar" aria-label="Przybornik mapy" style={{ pointerEvents: 'auto' }}>
        <MapBtsButtons map={map} />
      </div>
      <div style={{ pointerEvents: 'auto' }}>
        <BtsInfoBubble />
      </div>
    </div>
  );
}

function showMapControls(): void {
  const host = document.body.appendChild(document.createElement('div'));
  createRoot(host).render(<MapControls />);
}

(window as unknown as { __stationsHarness: unknown }).__stationsHarness = {
  btsStore,
  mapsStore,
  mapEditorStore,
  workspaceStore,
  activeDocumentStore,
  settingsDialogStore,
  currentBasemaps,
  mapScreenToWorld,
  mapWorldToScreen,
  showMapControls,
};
applyStoredTheme();
const element = document.getElementById('root');
if (element) createRoot(element).render(<App />);
