// The application root with the maps, stations, places, workspace and links stores
// and the command list reachable from the test through `window.__mapsHarness`.
import { createRoot } from 'react-dom/client';
import { activeDocumentStore } from '../../../web/model/activeDocumentStore';
import { btsStore } from '../../../web/maps/btsStore';
import { mapsStore } from '../../../web/maps/mapsStore';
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
