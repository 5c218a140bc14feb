// The shell in the native host (Xvfb + WebKitWebDriver): both themes render,
// and every web font face is loaded from the page's embedded files.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { grantedStorageFolder } from '../support/grantedFolder.mjs';
import { BINARY, startNativeHost } from '../support/native.mjs';
import { screenshotDir } from '../support/screenshots.mjs';

const screenDir = screenshotDir('shell');

const FACES = [
  ['Inter', '400'],
  ['Inter', '600'],
  ['Courier Prime', '400'],
  ['Courier Prime', '700'],
  ['Patrick Hand', '400'],
  ['Caveat', '400'],
  ['Caveat', '700'],
  ['Caveat Brush', '400'],
];

let host;
let dirs;
let folder;

before(async () => {
  assert.ok(existsSync(BINARY), `no program at ${BINARY}`);
  // A storage folder chosen in an earlier run: the program opens it and shows the application at once.
  ({ dirs, folder } = await grantedStorageFolder());
  host = await startNativeHost({ dirs });
  await host.waitForPage();
});

async function waitForShell() {
  const deadline = Date.now() + 60000;
  for (;;) {
    const ready = await host
      .execute("return !window.__beforeReload && !!document.querySelector('.app-shell .icon-rail');")
      .catch(() => false);
    if (ready) return;
    if (Date.now() > deadline) throw new Error('the shell did not render after the reload');
    await new Promise((settle) => setTimeout(settle, 100));
  }
}

after(async () => {
  await host?.close();
  if (dirs) rmSync(dirs.root, { recursive: true, force: true });
});

// Loads each family and weight, then reports what the font set holds.
const FONT_PROBE = `
  const done = arguments[arguments.length - 1];
  const faces = arguments[0];
  Promise.all(faces.map(([family, weight]) => document.fonts.load(weight + ' 16px "' + family + '"', 'Zażółć gęślą jaźń')))
    .then(() => document.fonts.ready)
    .then(() => {
      const all = [...document.fonts];
      const report = faces.map(([family, weight]) => {
        const own = all.filter((f) => f.family.replace(/["']/g, '') === family && String(f.weight) === weight);
        return {
          face: family + ' ' + weight,
          declared: own.length,
          loaded: own.filter((f) => f.status === 'loaded').length,
          failed: own.filter((f) => f.status === 'error').length,
          check: document.fonts.check(weight + ' 16px "' + family + '"', 'Zażółć gęślą jaźń'),
        };
      });
      // Where the faces come from: the url() sources of the style sheet's @font-face rules.
      const fontFiles = [];
      for (const sheet of document.styleSheets) {
        for (const rule of sheet.cssRules) {
          if (rule.type !== CSSRule.FONT_FACE_RULE) continue;
          const src = rule.style.getPropertyValue('src');
          for (const part of src.split('url(').slice(1)) {
            const address = part.slice(0, part.indexOf(')')).replace(/^["']|["']$/g, '');
            fontFiles.push(new URL(address, sheet.href ?? location.href).href);
          }
        }
      }
      done({
        report,
        declaredFaces: all.length,
        origin: location.origin,
        fontFiles,
      });
    })
    .catch((error) => done({ error: String(error) }));
`;

describe('shell in the native host', () => {
  it('renders the shell in both themes with every font loaded from the embedded files', async () => {
    for (const theme of ['pd', 'crime']) {
      // The marker goes away with the old document, so the wait below sees only the new one.
      await host.execute(
        `window.__beforeReload = true; localStorage.setItem('quovrant:theme', arguments[0]); location.reload();`,
        [theme],
      );
      await waitForShell();
      const state = await host.execute(
        `return { theme: document.documentElement.getAttribute('data-theme'),
                  shell: !!document.querySelector('.app-shell .icon-rail'),
                  welcome: document.querySelector('.welcome-import p')?.textContent ?? null };`,
      );
      assert.deepEqual(state, { theme, shell: true, welcome: `Folder quovr: ${folder} — każda zmiana zapisuje się tu od razu.` });
      const fonts = await host.executeAsync(FONT_PROBE, [FACES]);
      assert.equal(fonts.error, undefined);
      assert.equal(fonts.declaredFaces, 31);
      for (const face of fonts.report) {
        assert.ok(face.declared > 0 && face.loaded > 0 && face.failed === 0 && face.check, JSON.stringify(face));
      }
      // 31 faces, each naming its WOFF2 file first and its WOFF file second, all embedded files of the page.
      assert.equal(fonts.fontFiles.length, 62);
      fonts.fontFiles.forEach((file, index) => {
        assert.ok(file.startsWith(`${fonts.origin}/assets/`), file);
        assert.ok(file.endsWith(index % 2 === 0 ? '.woff2' : '.woff'), file);
      });
      // The X screen shows the window as the user sees it (the driver's own capture leaves out the
      // content under the fixed Tablica vignette).
      await host.executeAsync('const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()));');
      await new Promise((settle) => setTimeout(settle, 500));
      await host.screenshotScreen(join(screenDir, `native-${theme}.png`));
    }
  });
});
