// The page's composition: every part a lower floor reaches at run time is
// handed in here, in this order, before the application renders. A part
// handed in twice throws with its name, and so does one left out.
import { installCommandLookup } from './shell/commandList';
import { installMapWindowServices } from './cards/mapWindowServices';
import { pngExportStore } from './exchange/pngExportStore';
import { installHelpDialog } from './help/installHelpDialog';
import { installBtsStore } from './maps/btsStore';
import { installMapDocumentRoute } from './maps/mapDocumentRoute';
import { installMapsStore } from './maps/mapsStore';
import { installActivityLogStore } from './model/activityLog';
import { registerDocStore } from './model/docStores';
import { assertSlotsFilled } from './model/slot';
import { installCaseEventsStore } from './registry/caseEventsStore';
import { installEventCardUndo } from './registry/eventCardUndo';
import { installLinksStore } from './registry/links/linksStore';
import { installMapRegistrations } from './registry/mapRegistrations';
import { installPersonsStore } from './registry/personsStore';
import { installPlacesStore } from './registry/placesStore';
import { installRecordDialogs } from './registry/recordDialogStores';
import { installPromptLoader } from './shell/promptLoading';
import { installBtsEditorOpener } from './shell/settings/settingsDialogStore';
import { installDocumentOpener } from './shell/tabs/navigation';
import { installTimelines } from './timelines/timelineRegistrations';

type Uninstall = () => void;

/** The installs in their order: a later one may read what an earlier one handed in. */
const INSTALLS: readonly (() => Uninstall)[] = [
  // The activity log the stores record through.
  installActivityLogStore,
  // The data stores: their start-up loads, flushes and activity names.
  installPersonsStore,
  installPlacesStore,
  installCaseEventsStore,
  installLinksStore,
  installMapsStore,
  installBtsStore,
  // The documents: the maps with their route and what the registry gives them,
  // then the timelines with their route, renames and case-event sync.
  installMapDocumentRoute,
  installMapRegistrations,
  installTimelines,
  // The person and place dialogs the mention renames follow.
  installRecordDialogs,
  // The undo and redo of a board take the events of its event cards along.
  installEventCardUndo,
  // Map windows on boards find their items with the maps' hit tests.
  installMapWindowServices,
  // The PNG export mode, which the board, the keyboard map and the relations read.
  () => registerDocStore('pngExport', pngExportStore),
  // The application frame: opening documents, the command faces in menus,
  // the station editor, the question dialog and the user guide.
  installDocumentOpener,
  installCommandLookup,
  installBtsEditorOpener,
  installPromptLoader,
  installHelpDialog,
];

/**
 * Composes the page; answers the function that takes it apart again. Throws,
 * leaving nothing installed, when a part is handed in twice or left out.
 */
export function composePage(): Uninstall {
  const uninstallers: Uninstall[] = [];
  const dispose = () => uninstallers.splice(0).reverse().forEach((uninstall) => uninstall());
  try {
    for (const install of INSTALLS) uninstallers.push(install());
    assertSlotsFilled();
  } catch (error) {
    dispose();
    throw error;
  }
  return dispose;
}
