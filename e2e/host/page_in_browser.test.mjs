// The built page in an ordinary browser: it renders at once, without the
// desktop start-up, and loads with no errors.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { openPage } from '../support/chromium.mjs';
import { REPO } from '../support/native.mjs';

test('the page renders into #root in Chromium', async () => {
  const errors = [];
  const app = await openPage();
  try {
    app.page.on('pageerror', (error) => errors.push(error.message));
    await app.page.reload();
    await app.page.waitForSelector('#root > *');
    assert.equal(await app.page.title(), 'Morvenna');
    const theme = await app.page.evaluate(() => document.documentElement.getAttribute('data-theme'));
    assert.ok(theme, 'a theme is applied to the document');
    await mkdir(join(REPO, 'test-results'), { recursive: true });
    await app.page.screenshot({ path: join(REPO, 'test-results', 'chromium-page.png') });
    assert.deepEqual(errors, []);
  } finally {
    await app.close();
  }
});
