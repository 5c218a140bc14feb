// The application root with the station, maps, map editor and settings stores
// and the map projection reachable through `window.__stationsHarness`.
import { composePage } from '../../../web/compose';
import { createRoot } from 'react-dom/client';
import { activeDocumentStore } from '../../../web/model/activeDocumentStore';
import { currentBasemaps } from '../../../web/model/basemaps';
import { workspaceStore } from '../../../web/model/workspaceStore';
import { btsStore } from '../../../web/maps/btsStore';
import { mapEditorStore } from '../../../web/maps/mapEditorStore';
import { mapScreenToWorld, mapWorldToScreen } from '../../../web/maps/mapProjection';
import { mapsStore } from '../../../web/maps/mapsStore';
import { App } from '../../../web/shell/App';
import { settingsDialogStore } from '../../../web/shell/settings/settingsDialogStore';
import { applyStoredTheme } from '../../../web/ui/theme';
import '../../../web/styles/index.css';

// The page as the application composes it.
composePage();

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
};
applyStoredTheme();
const element = document.getElementById('root');
if (element) createRoot(element).render(<App />);
