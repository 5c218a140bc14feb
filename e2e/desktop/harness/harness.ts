// The desktop storage modules, built into one script that the end-to-end
// test runs inside the program's own page (which already holds the shell's
// style sheet); reachable from the test through `window.__desktopHarness`.
import { writeAtomic } from '../../../web/desktop/atomicWrite';
import { createPlatform } from '../../../web/desktop/desktopPlatform';
import { acquireLock, lockPath } from '../../../web/desktop/folderLock';
import { ask } from '../../../web/desktop/prompts';
import { windowInstanceId } from '../../../web/desktop/windowInstanceId';

(window as unknown as { __desktopHarness: unknown }).__desktopHarness = {
  acquireLock,
  ask,
  createPlatform,
  lockPath,
  windowInstanceId,
  writeAtomic,
};
