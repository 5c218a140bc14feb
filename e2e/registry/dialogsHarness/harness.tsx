// The application root with the board canvas, as the board harness exposes it
// (`window.__boardHarness`), plus the registry stores, the dialog stores and
// the library's card insertion, so that the record dialog tests can seed
// persons, places and events and put their cards on a board.
import { composePage } from '../../../web/compose';
import { createRoot } from 'react-dom/client';
import { insertLibraryEvent, insertLibraryPerson, insertLibraryPlace } from '../../../web/registry/libraryInsert';
import { workspaceStore } from '../../../web/model/workspaceStore';
import { caseEventsStore } from '../../../web/registry/caseEventsStore';
import { personsStore } from '../../../web/registry/personsStore';
import { placesStore } from '../../../web/registry/placesStore';
import { eventEditorStore, personDialogStore, placeDialogStore } from '../../../web/registry/recordDialogStores';
import { App } from '../../../web/shell/App';
import { presentationStore } from '../../../web/board/presentation/presentationStore';
import { shellStore } from '../../../web/ui/shellStore';
import { openDocument } from '../../../web/shell/tabs/navigation';
import { tabsStore } from '../../../web/shell/tabs/tabsStore';
import { applyStoredTheme, setTheme } from '../../../web/ui/theme';
import '../../../web/styles/index.css';

// The page as the application composes it.
composePage();

(window as unknown as { __boardHarness: unknown }).__boardHarness = {
  workspaceStore,
  tabsStore,
  openDocument,
  setTheme,
  presentationStore,
  shellStore,
  personsStore,
  placesStore,
  caseEventsStore,
  personDialogStore,
  placeDialogStore,
  eventEditorStore,
  insertLibraryPerson,
  insertLibraryPlace,
  insertLibraryEvent,
};
applyStoredTheme();
document.body.style.margin = '0';
const element = document.getElementById('root');
if (element) createRoot(element).render(<App />);
