// The folder mirror over the host's real file service and the webview's own
// IndexedDB, built into one script that the end-to-end test runs inside the
// program's page; reachable from the test through `window.__mirrorHarness`.
import { createPlatform } from '../../../web/desktop/desktopPlatform';
import { createMirror } from '../../../web/desktop/folderMirror';
import { RoutingFs } from '../../../web/desktop/routingFs';
import { LocalDatabase } from '../../../web/model/localDatabase';
import { newBoard, newCase, newPerson } from '../../../web/model/recordFactories';

(window as unknown as { __mirrorHarness: unknown }).__mirrorHarness = {
  createMirror,
  createPlatform,
  LocalDatabase,
  newBoard,
  newCase,
  newPerson,
  RoutingFs,
};
