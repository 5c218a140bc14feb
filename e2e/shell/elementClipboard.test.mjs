// The element clipboard and the paste handler in Chromium, on the shell
// harness, through the system clipboard: cards copied with Ctrl+C on a board
// of one case and pasted with Ctrl+V on a board of another, and pasted links.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startHarnessBrowser } from '../support/harness.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));

let app;

before(async () => {
  // One browser; a case gets a fresh page or one brought back to a fresh one's state.
  app = await startHarnessBrowser(join(here, 'harness/harness.tsx'), {
    prefix: 'morvenna-clipboard-harness-',
    ready: '.app-shell',
    reuse: true,
  });
});

after(async () => {
  await app?.close();
});

/** Runs `run`(page) on a page that may read and write the system clipboard. */
function withClipboard(run) {
  return app.withPage({ permissions: ['clipboard-read', 'clipboard-write'] }, run);
}

/** Two cases with one board each; the first holds a person card and a photo joined by a thread. */
function seed(page) {
  return page.evaluate(() => {
    const { workspaceStore } = window.__shellHarness;
    const ws = workspaceStore.getState();
    const first = ws.createBoard(ws.createCase('Napad na bank'), 'Podejrzani');
    const second = ws.createBoard(ws.createCase('Zaginięcie'), 'Tropy');
    const base = { rotation: 0, mentions: [], places: [] };
    const elements = [
      { ...base, id: 'person-card', kind: 'person', personId: 'person-7', display: 'basic', x: 100, y: 80, width: 240, height: 150, z: 1 },
      { ...base, id: 'photo-card', kind: 'photo', imageId: 'image-3', caption: 'auto', x: 500, y: 60, width: 320, height: 240, z: 2 },
      { ...base, id: 'other-note', kind: 'note', text: 'zostaje', font: 'caveat', color: '#fff59d', x: 900, y: 60, width: 220, height: 160, z: 3 },
      { id: 'thread', kind: 'connection', fromId: 'person-card', toId: 'photo-card', color: '#1f6fd0', label: 'widziany', z: 4 },
      { id: 'stray', kind: 'connection', fromId: 'photo-card', toId: 'other-note', color: '#c0392b', label: '', z: 5 },
    ];
    workspaceStore.setState({ boards: { ...workspaceStore.getState().boards, [first]: { ...workspaceStore.getState().boards[first], elements } } });
    return { first, second };
  });
}

const openBoard = (page, id) =>
  page.evaluate((boardId) => {
    const { workspaceStore, tabsStore } = window.__shellHarness;
    tabsStore.getState().openTab({ kind: 'board', id: boardId }, { newTab: false });
    workspaceStore.getState().openBoard(boardId);
  }, id);

const boardElements = (page, id) => page.evaluate((boardId) => window.__shellHarness.workspaceStore.getState().boards[boardId].elements, id);

/** Puts text on the system clipboard as another program would. */
const clipboardText = (page, text) => page.evaluate((t) => navigator.clipboard.writeText(t), text);

describe('element clipboard', () => {
  it('copies cards with their thread on one case’s board and pastes them on another’s, references unchanged', () =>
    withClipboard(async (page) => {
      const { first, second } = await seed(page);
      await openBoard(page, first);
      await page.evaluate(() => window.__shellHarness.workspaceStore.getState().setSelection(['person-card', 'photo-card']));
      await page.keyboard.press('Control+C');
      await page.waitForFunction(async () => (await navigator.clipboard.readText()) === 'Morvenna: skopiowano 3 elem.');

      await openBoard(page, second);
      await page.keyboard.press('Control+V');
      await page.waitForFunction((id) => window.__shellHarness.workspaceStore.getState().boards[id].elements.length === 3, second);
      const pasted = await boardElements(page, second);
      assert.deepEqual(
        pasted.map((el) => [el.kind, el.personId ?? el.imageId ?? el.label, el.x, el.y]),
        [
          ['person', 'person-7', 120, 100],
          ['photo', 'image-3', 520, 80],
          ['connection', 'widziany', undefined, undefined],
        ],
      );
      assert.deepEqual([pasted[2].fromId, pasted[2].toId], [pasted[0].id, pasted[1].id]);
      assert.ok(pasted.every((el) => !['person-card', 'photo-card', 'thread'].includes(el.id)));
      const selection = await page.evaluate(() => window.__shellHarness.workspaceStore.getState().selection);
      assert.deepEqual(selection, [pasted[0].id, pasted[1].id]);
      assert.equal((await boardElements(page, first)).length, 5);

      // Another program's text replaces the marker: the copy is dropped, nothing more is pasted as cards.
      await clipboardText(page, 'https://youtu.be/dQw4w9WgXcQ');
      await page.keyboard.press('Control+V');
      await page.waitForFunction((id) => window.__shellHarness.workspaceStore.getState().boards[id].elements.length === 4, second);
      const card = (await boardElements(page, second))[3];
      assert.equal(card.kind, 'recording');
      assert.equal(card.url, 'https://youtu.be/dQw4w9WgXcQ');
      assert.equal(card.title, 'YouTube dQw4w9WgXcQ');
    }));

  it('pastes a link followed by a word as a note, centred under the pointer over the board', () =>
    withClipboard(async (page) => {
      const { second } = await seed(page);
      await openBoard(page, second);
      await page.evaluate((id) => {
        const { workspaceStore } = window.__shellHarness;
        workspaceStore.getState().changeBoard((board) => ({ ...board, viewport: { x: 100, y: 50, scale: 0.5 } }), { boardId: id, record: false });
      }, second);
      const canvas = await page.getByTestId('board-canvas').boundingBox();
      // Canvas point (300, 250) is board point ((300 − 100) / 0.5, (250 − 50) / 0.5) = (400, 400).
      await page.mouse.move(canvas.x + 300, canvas.y + 250);
      await clipboardText(page, 'https://youtu.be/dQw4w9WgXcQ obejrzeć');
      await page.keyboard.press('Control+V');
      await page.waitForFunction((id) => window.__shellHarness.workspaceStore.getState().boards[id].elements.length === 1, second);
      const [note] = await boardElements(page, second);
      assert.equal(note.kind, 'note');
      assert.equal(note.text, 'https://youtu.be/dQw4w9WgXcQ obejrzeć');
      assert.deepEqual([note.x + note.width / 2, note.y + note.height / 2], [400, 400]);
      assert.deepEqual(await page.evaluate(() => window.__shellHarness.workspaceStore.getState().selection), [note.id]);
    }));

  it('pastes nothing for a marker whose elements this page does not hold', () =>
    withClipboard(async (page) => {
      const { second } = await seed(page);
      await openBoard(page, second);
      await clipboardText(page, '  Quovrant: skopiowano 12 elem.  ');
      // Listening after the page's own handler, this one sees what that handler decided.
      await page.evaluate(() => {
        window.addEventListener('paste', (event) => void (window.__pasteSeen = { prevented: event.defaultPrevented }), { once: true });
      });
      await page.keyboard.press('Control+V');
      await page.waitForFunction(() => window.__pasteSeen !== undefined);
      assert.deepEqual(await page.evaluate(() => window.__pasteSeen), { prevented: true });
      assert.equal((await boardElements(page, second)).length, 0);
    }));
});
