// One classic script (and its style sheet) that a test can run in a page it
// does not serve itself.
import { fileURLToPath } from 'node:url';
import { scriptConfig } from '../../support/scriptConfig.mjs';

export default scriptConfig(fileURLToPath(new URL('.', import.meta.url)), 'desktopHarnessBundle', { css: true });
