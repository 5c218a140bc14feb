// One classic script that the test runs inside the program's own page.
import { fileURLToPath } from 'node:url';
import { scriptConfig } from '../../support/scriptConfig.mjs';

export default scriptConfig(fileURLToPath(new URL('.', import.meta.url)), 'pngExportHarnessBundle');
