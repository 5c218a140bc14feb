// The recording player and the recording's properties in Chromium on the
// application root: a 3 s VP9 video made here by GStreamer and a damaged file
// typed as WebM come in through the recording dialog; a moment's "▶" seeks
// there and plays, the damaged file cannot be played, a press begun inside
// the player and released beside it keeps it open, and at 720 px its body is
// one column. Screenshots of the player and the panel in both themes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { screenshotDir } from '../support/screenshots.mjs';
import { seedBoard, setSelection, startBoardHarness } from './boardHarness.mjs';
import { outsideProgram } from '../support/programs.mjs';

const screenDir = screenshotDir('board');

let harness;
let folder;
const files = {};

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'morvenna-player-'));
  files.video = join(folder, 'przesluchanie.webm');
  execFileSync(outsideProgram('gst-launch-1.0'), ['-q', 'videotestsrc', 'num-buffers=30', 'pattern=smpte', '!',
    'video/x-raw,width=640,height=360,framerate=10/1', '!', 'vp9enc', 'deadline=1', 'cpu-used=8', '!',
    'webmmux', '!', 'filesink', `location=${files.video}`], { stdio: 'ignore' });
  files.damaged = join(folder, 'zepsuty.webm');
  writeFileSync(files.damaged, Buffer.from(Array.from({ length: 4096 }, (_, i) => (i * 7919) % 251)));
  harness = await startBoardHarness();
});

after(async () => {
  await harness?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

/** An empty board with the recording `path` brought in through the dialog: the card's id. */
async function boardWithRecording(page, path) {
  await seedBoard(page, []);
  await page.evaluate(() => window.__boardHarness.setBoardMediaImport(null));
  await page.getByRole('toolbar', { name: 'Przybornik' }).getByRole('button', { name: 'Nagranie', exact: true }).click();
  await page.getByRole('dialog', { name: 'Nagranie' }).getByTestId('recording-input').setInputFiles(path);
  const handle = await page.waitForFunction(() => {
    const state = window.__boardHarness.workspaceStore.getState();
    return state.boards[state.activeBoardId].elements.find((element) => element.kind === 'recording')?.id ?? null;
  });
  return handle.jsonValue();
}

const section = (page, head) => page.locator('.panel-section').filter({ has: page.getByRole('button', { name: head, exact: true }) });

/** Selects the card and opens its player from the properties panel. */
async function openPlayer(page, id) {
  await setSelection(page, [id]);
  await section(page, 'Nagranie').getByRole('button', { name: '▶ Odtwórz' }).click();
  return page.getByRole('dialog', { name: /^Nagranie: / });
}

describe('the recording player', () => {
  for (const theme of ['pd', 'crime']) {
    it(`plays a moment from its time in the ${theme} theme`, async () => {
      await harness.withPage({ theme }, async (page) => {
        const id = await boardWithRecording(page, files.video);
        await setSelection(page, [id]);
        const moments = section(page, 'Momenty');
        await moments.getByRole('textbox', { name: 'Czas nowego momentu' }).fill('2');
        await moments.getByRole('button', { name: 'Dodaj moment' }).click();
        await moments.getByRole('textbox', { name: 'Opis momentu 1' }).fill('wejście do banku');
        await moments.getByRole('textbox', { name: 'Opis momentu 1' }).press('Enter');
        await section(page, 'Nagranie').locator('.recording-meta').waitFor();
        await page.locator('.props-panel').screenshot({ path: join(screenDir, `recording-props-${theme}.png`) });

        const player = await openPlayer(page, id);
        const video = player.locator('video.player-video');
        await video.waitFor();
        await page.waitForFunction(() => document.querySelector('video.player-video')?.readyState >= 1);
        await player.getByRole('button', { name: 'Odtwórz od 0:02' }).click();
        await page.waitForFunction(() => {
          const element = document.querySelector('video.player-video');
          return element.currentTime >= 2 && !element.paused;
        });
        await video.evaluate((element) => element.pause());
        await page.screenshot({ path: join(screenDir, `recording-player-${theme}.png`) });
        assert.equal(await player.getByRole('textbox', { name: 'Opis momentu 1' }).inputValue(), 'wejście do banku');
      });
    });
  }

  it('says a damaged file cannot be played, with no folder to show in a browser', async () => {
    await harness.withPage({}, async (page) => {
      const id = await boardWithRecording(page, files.damaged);
      const player = await openPlayer(page, id);
      const alert = player.getByRole('alert');
      await alert.waitFor();
      assert.equal(await alert.textContent(), 'Nie można odtworzyć tego pliku w aplikacji');
      assert.equal(await player.getByRole('button', { name: 'Pokaż w folderze' }).count(), 0);
      await page.screenshot({ path: join(screenDir, 'recording-player-unplayable.png') });
    });
  });

  it('stays open after a press inside released on the backdrop, and closes on a click beside it', async () => {
    await harness.withPage({}, async (page) => {
      const id = await boardWithRecording(page, files.video);
      const player = await openPlayer(page, id);
      const box = await player.locator('.player-head h2').boundingBox();
      await page.mouse.move(box.x + 5, box.y + 5);
      await page.mouse.down();
      await page.mouse.move(5, 5, { steps: 4 });
      await page.mouse.up();
      assert.equal(await player.count(), 1);
      await page.mouse.click(5, 5);
      await player.waitFor({ state: 'detached' });
    });
  });

  it('lays its body out in one column at 720 px and in two above', async () => {
    for (const [width, columns] of [[720, 1], [1100, 2]]) {
      await harness.withPage({ viewport: { width, height: 800 } }, async (page) => {
        const id = await boardWithRecording(page, files.video);
        const player = await openPlayer(page, id);
        const body = player.locator('.player-body');
        await body.waitFor();
        const tracks = await body.evaluate((element) => getComputedStyle(element).gridTemplateColumns.split(' ').length);
        const dialogWidth = await player.evaluate((element) => element.getBoundingClientRect().width);
        assert.deepEqual([width, tracks], [width, columns]);
        assert.equal(Math.round(dialogWidth), Math.min(980, width - 32));
        if (width === 720) await page.screenshot({ path: join(screenDir, 'recording-player-narrow.png') });
      });
    }
  });
});
