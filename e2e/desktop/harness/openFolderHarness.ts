// The opening of the storage folder over the host's real file service and
// the webview's own IndexedDB, built into one script that the end-to-end test
// runs inside the program's page; reachable through `window.__openHarness`.
import { createPlatform } from '../../../web/desktop/desktopPlatform';
import { loadReports } from '../../../web/desktop/loadReports';
import { openFolder } from '../../../web/desktop/openFolder';
import { LocalDatabase } from '../../../web/model/localDatabase';

(window as unknown as { __openHarness: unknown }).__openHarness = { createPlatform, loadReports, LocalDatabase, openFolder };
