// The user guide in the native host: it opens from the rail, and every font
// face its texts use is loaded from the page's embedded files.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { grantedStorageFolder } from '../support/grantedFolder.mjs';
import { BINARY, startNativeHost } from '../support/native.mjs';
import { screenshotDir } from '../support/screenshots.mjs';

const screenDir = screenshotDir('help');

let host;
let dirs;

before(async () => {
  assert.ok(existsSync(BINARY), `no program at ${BINARY}`);
  // A storage folder chosen in an earlier run: the program opens it and shows the application at once.
  ({ dirs } = await grantedStorageFolder());
  host = await startNativeHost({ dirs });
  await host.waitForPage();
});

after(async () => {
  await host?.close();
  if (dirs) rmSync(dirs.root, { recursive: true, force: true });
});

async function waitFor(script, what) {
  const deadline = Date.now() + 30000;
  while (!(await host.execute(script).catch(() => false))) {
    if (Date.now() > deadline) throw new Error(`${what} did not happen`);
    await new Promise((settle) => setTimeout(settle, 100));
  }
}

// Every weight and family the guide's elements are drawn in, once the fonts settle.
const GUIDE_FONTS = `
  const done = arguments[arguments.length - 1];
  requestAnimationFrame(() => document.fonts.ready.then(() => {
    const used = new Set();
    for (const el of document.querySelectorAll('.help-dialog, .help-dialog *')) {
      const style = getComputedStyle(el);
      used.add(style.fontWeight + ' 16px ' + style.fontFamily);
    }
    done({
      used: [...used].map((font) => ({ font, check: document.fonts.check(font, 'Zażółć gęślą jaźń') })),
      failed: [...document.fonts].filter((face) => face.status === 'error').map((face) => face.family + ' ' + face.weight),
      inter: [...document.fonts].some((face) => face.family.replace(/["']/g, '') === 'Inter' && face.status === 'loaded'),
    });
  }));
`;

describe('user guide in the native host', () => {
  it('opens from the rail with every font it uses loaded', async () => {
    await waitFor("return !!document.querySelector('.app-shell .rail-btn.help-open');", 'the rail');
    await host.execute("document.querySelector('.rail-btn.help-open').click();");
    await waitFor("return !!document.querySelector('[role=dialog].help-dialog .help-shortcuts');", 'the guide');
    const fonts = await host.executeAsync(GUIDE_FONTS);
    assert.deepEqual(fonts.failed, []);
    assert.ok(fonts.inter, 'Inter is loaded');
    for (const face of fonts.used) assert.ok(face.check, face.font);
    await host.screenshotScreen(join(screenDir, 'native-help.png'));
  });
});
