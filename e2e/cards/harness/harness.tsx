// A test-only page: the active board of the workspace store drawn on a plain
// stage through the element view, with the page's stores and a few switches
// (export mode, presentation, thread focus) reachable through
// `window.__cardsHarness`; the wheel zooms the board as the board canvas
// does. Built separately from the product.
import type Konva from 'konva';
import { createRoot } from 'react-dom/client';
import { createStore } from 'zustand/vanilla';
import { useStore } from 'zustand';
import { noteHeightStore } from '../../../web/cards/noteHeightStore';
import { chronicleScrollStore } from '../../../web/cards/chroniclePage';
import { dbPutImage, dbPutMedia } from '../../../web/model/persistence';
import { storageBackendStore } from '../../../web/model/storageBackendStore';
import { workspaceStore } from '../../../web/model/workspaceStore';
import { caseEventsStore } from '../../../web/registry/caseEventsStore';
import { registerDocStore, type DocStoreName } from '../../../web/model/docStores';
import { allSlots } from '../../../web/model/slot';
import { composePage } from '../../../web/compose';
import { linksStore } from '../../../web/registry/links/linksStore';
import { personsStore } from '../../../web/registry/personsStore';
import { placesStore } from '../../../web/registry/placesStore';
import { eventEditorStore, personDialogStore, placeDialogStore } from '../../../web/registry/recordDialogStores';
import { chronicleEditStore } from '../../../web/timelines/chronicleEdit';
import { chronicleRowSelectionStore } from '../../../web/timelines/chronicleRowSelection';
import { startApp } from '../../../web/shell/appStartup';
import { centerViewOn } from '../../../web/ui/canvasViewport';
import { applyStoredTheme, setTheme } from '../../../web/ui/theme';
import { HarnessBoard, type HarnessControls } from './HarnessBoard';
import '../../../web/styles/index.css';

const controls = createStore<HarnessControls>()(() => ({ exporting: false, presenting: false, stringFocus: null }));
let stage: Konva.Stage | null = null;

function Harness() {
  const current = useStore(controls);
  return <HarnessBoard controls={current} onStage={(node) => (stage = node)} />;
}

(window as unknown as { __cardsHarness: unknown }).__cardsHarness = {
  workspaceStore,
  personsStore,
  placesStore,
  linksStore,
  noteHeightStore,
  personDialogStore,
  placeDialogStore,
  eventEditorStore,
  caseEventsStore,
  chronicleEditStore,
  chronicleRowSelectionStore,
  chronicleScrollStore,
  storageBackendStore,
  centerViewOn,
  dbPutImage,
  dbPutMedia,
  /** Registers a store in place of the maps, timelines or PNG export stores; returns its removal. */
  // A stand-in store takes the place of the page's own.
  registerDocStore: (name: DocStoreName, state: object) => {
    allSlots()
      .find((slot) => slot.name === `registerDocStore('${name}')`)
      ?.empty();
    return registerDocStore(name as 'pngExport', createStore(() => state) as never);
  },
  setTheme,
  setControls: (patch: Partial<HarnessControls>) => controls.setState(patch),
  stage: () => stage,
};

applyStoredTheme();
composePage();
startApp({ loadStarted: false });
document.body.style.margin = '0';
const element = document.getElementById('root');
if (element) createRoot(element).render(<Harness />);
