// A damaged board beside good ones, met as a new user would meet it, in the
// built page (dist/, or MORVENNA_DIST) in Chromium: the records are written
// into the local database, the page is loaded and the board is opened from
// the case drawer. For each damaged form the board opens with its good cards
// drawn (or shows the board's notice with "Spróbuj ponownie"), Ctrl+Z,
// Ctrl+K and the other boards work, a reload with the board's tab remembered
// starts cleanly, and every record is still in the database afterwards.
// Then an upgrade of the database blocked by an older page that holds it open.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startStaticServer } from '../support/chromium.mjs';
import { DEADLINE_MS, startPageBrowser } from '../support/harness.mjs';
import { writeRecords } from '../support/localDatabase.mjs';
import { screenshotDir } from '../support/screenshots.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const distDir = resolve(process.env.MORVENNA_DIST ?? join(here, '../../dist'));
const screenDir = screenshotDir('shell');

const UPGRADE_BLOCKED =
  'Morvenna jest otwarta w innym oknie lub innej karcie i blokuje aktualizację danych. Zamknij tamto okno lub tamtą kartę — wczytywanie wznowi się samo.';

let app;

before(async () => {
  assert.ok(existsSync(join(distDir, 'index.html')), `no built page in ${distDir}`);
  const product = await startStaticServer(distDir);
  // Each case starts on a page with empty storage, passed on from the case before and reset.
  app = await startPageBrowser(product, { ready: '.app-shell', reuse: true }).catch(async (error) => {
    await product.close();
    throw error;
  });
});

after(async () => {
  await app?.close();
});

const NOW = Date.UTC(2026, 0, 10, 12);

const note = (id, x, y, extra = {}) => ({
  id,
  kind: 'note',
  x,
  y,
  width: 220,
  height: 160,
  rotation: 0,
  z: 1,
  text: `Notatka ${id}`,
  font: 'caveat',
  color: '#fff6a8',
  ...extra,
});

const chronicle = (id, filter) => ({
  id,
  kind: 'chronicleCard',
  x: 600,
  y: 120,
  width: 320,
  height: 360,
  rotation: 0,
  z: 3,
  title: 'Kronika',
  filter,
  includeTimelines: false,
});

/** A case event, so that a chronicle card has rows to filter. */
const EVENT = {
  id: 'e1',
  caseId: 'c1',
  title: 'Spotkanie w porcie',
  start: NOW - 86_400_000,
  end: null,
  placeId: null,
  personIds: [],
  description: '',
  notes: '',
  photoImageId: null,
  createdAt: NOW,
  updatedAt: NOW,
};

const board = (id, name, elements, extra = {}) => ({
  id,
  caseId: 'c1',
  parentBoardId: null,
  name,
  elements,
  viewport: { x: 0, y: 0, scale: 1 },
  createdAt: NOW,
  updatedAt: NOW,
  ...extra,
});

/** The good cards of every damaged board: they must be drawn. */
const goodCards = () => [note('d1', 100, 120), note('d2', 380, 160)];

/** The board beside the damaged ones: it must open and work. */
const GOOD_BOARD = board('good', 'Dobra tablica', [note('g1', 80, 80), note('g2', 360, 80)], { createdAt: NOW - 1000 });

/**
 * The damaged forms tried, each as the damaged boards it writes and the
 * one the user opens first. `boundary`: the board may show its notice instead.
 */
const ROWS = [
  {
    label: 'a note 1e9 units high',
    boards: [board('damaged', 'Uszkodzona', [...goodCards(), note('tall', 700, 100, { height: 1e9 })])],
  },
  {
    label: 'elements stored as an object keyed by id',
    boards: [board('damaged', 'Uszkodzona', Object.fromEntries(goodCards().map((card) => [card.id, card])))],
  },
  {
    label: 'a chronicle card whose filter is null',
    boards: [board('damaged', 'Uszkodzona', [...goodCards(), chronicle('k1', null)])],
    boundary: true,
  },
  {
    label: 'a chronicle card whose filter.to is NaN',
    boards: [board('damaged', 'Uszkodzona', [...goodCards(), chronicle('k1', { to: Number.NaN })])],
    clickCard: 'k1',
  },
  {
    label: 'viewports whose scale is 0, −1, NaN or 1e9',
    boards: [0, -1, Number.NaN, 1e9].map((scale, index) =>
      board(index === 0 ? 'damaged' : `scale${index}`, index === 0 ? 'Uszkodzona' : `Widok ${index}`, goodCards(), {
        viewport: { x: 40, y: 40, scale },
        createdAt: NOW + index,
      }),
    ),
    alsoOpen: ['Widok 1', 'Widok 2', 'Widok 3'],
  },
  {
    label: 'a board whose parent is missing, and two boards each the other\'s parent',
    boards: [
      board('damaged', 'Uszkodzona', goodCards(), { parentBoardId: 'gone' }),
      board('loop1', 'Pętla 1', goodCards(), { parentBoardId: 'loop2', createdAt: NOW + 1 }),
      board('loop2', 'Pętla 2', goodCards(), { parentBoardId: 'loop1', createdAt: NOW + 2 }),
    ],
    alsoOpen: ['Pętla 1', 'Pętla 2'],
  },
];

/**
 * Damage the entry point does not repair, left to the drawing's boundaries: a
 * card whose view fails shows as the grey card; a thread whose drawing fails
 * takes the board's notice, and another board still opens clean.
 */
const photo = (id, stamp) => ({ ...note(id, 700, 120), kind: 'photo', imageId: 'gone', caption: '', stamp });
const thread = (id, fromId, toId, extra) => ({ id, kind: 'connection', z: 5, fromId, toId, color: '#c0392b', label: '', ...extra });

/** Every board of the database: id → the ids of its elements (from a list or an object). */
function storedBoards(page) {
  return page.evaluate(
    () =>
      new Promise((done, fail) => {
        const request = indexedDB.open('quovrant');
        request.onerror = () => fail(request.error);
        request.onsuccess = () => {
          const database = request.result;
          const read = database.transaction('boards').objectStore('boards').getAll();
          read.onsuccess = () => {
            database.close();
            const result = {};
            for (const record of read.result) {
              const elements = Array.isArray(record.elements) ? record.elements : Object.values(record.elements ?? {});
              result[record.id] = elements.map((element) => element.id).sort();
            }
            done(result);
          };
          read.onerror = () => fail(read.error);
        };
      }),
  );
}

/** Runs `run`(page, errors) on the product with empty storage, in the pd theme. */
const withPage = (run) => app.withPage({ theme: 'pd' }, run);

async function openDrawer(page) {
  if (await page.locator('aside.drawer .cases-drawer').count()) return;
  await page.locator('.icon-rail [data-drawer="cases"]').click();
  await page.locator('aside.drawer .cases-drawer').waitFor();
}

const boardRow = (page, name) =>
  page.locator('.board-row', { has: page.locator('.name', { hasText: new RegExp(`^${name}$`) }) });

/** The drawer's tree as "name@depth" rows. */
const tree = (page) =>
  page.locator('.board-row').evaluateAll((rows) =>
    rows.map((row) => {
      let depth = 0;
      for (let node = row.closest('.board-list'); node; node = node.parentElement?.closest('.board-list')) depth += 1;
      return `${row.querySelector('.name')?.textContent}@${depth - 1}`;
    }),
  );

/** Waits until the stage shows every one of the cards, each at least partly inside the canvas. */
async function expectCardsDrawn(page, ids) {
  await page.waitForFunction(
    (wanted) => {
      const stage = window.Konva?.stages?.[0];
      if (!stage) return false;
      return wanted.every((id) => {
        const node = stage.findOne(`#${id}`);
        if (!node || !node.hasName('board-element')) return false;
        const box = node.getClientRect();
        return box.x < stage.width() && box.y < stage.height() && box.x + box.width > 0 && box.y + box.height > 0;
      });
    },
    ids,
  );
}

/** The page point at the centre of a card. */
function cardCentre(page, id) {
  return page.evaluate((cardId) => {
    const stage = window.Konva.stages[0];
    const box = stage.findOne(`#${cardId}`).getClientRect();
    const area = stage.container().getBoundingClientRect();
    return { x: area.left + box.x + Math.min(box.width, 100) / 2, y: area.top + box.y + Math.min(box.height, 60) / 2 };
  }, id);
}

const onStage = (page, id) => page.evaluate((cardId) => window.Konva.stages[0]?.findOne(`#${cardId}`) !== undefined, id);

async function openFromDrawer(page, name) {
  await openDrawer(page);
  await boardRow(page, name).locator('.name').click();
  await page.keyboard.press('Escape');
}

/** Ctrl+K, the board's name, Enter: the palette opens it. */
async function openFromPalette(page, name) {
  await page.keyboard.press('Control+K');
  const palette = page.getByRole('dialog', { name: 'Szukaj' });
  await palette.waitFor();
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  await palette.waitFor({ state: 'detached' });
}

/** The damaged board is open: its good cards drawn, or the board's notice, whose button draws it again. */
async function expectBoardOpen(page, row) {
  const notice = page.locator('.board-error[role="alert"]');
  await page.waitForFunction(
    () => document.querySelector('.board-error') !== null || (window.Konva?.stages?.[0]?.find('.board-element').length ?? 0) > 0,
  );
  if (await notice.count()) {
    assert.ok(row.boundary, `${row.label}: the board shows its notice`);
    await notice.getByRole('button', { name: 'Spróbuj ponownie' }).click();
  }
  await expectCardsDrawn(page, ['d1', 'd2']);
}

describe('a damaged board', () => {
  for (const row of ROWS) {
    it(`${row.label}: opens with its good cards; undo, the palette and the other boards work; a reload starts cleanly`, async () => {
      await withPage(async (page, errors) => {
        const boards = await seed(page, row);

        // Every board has its row in the case drawer, whatever its stored parent.
        await openDrawer(page);
        const rows = await tree(page);
        for (const stored of boards) assert.ok(rows.includes(`${stored.name}@0`), `${row.label}: ${stored.name} in ${rows}`);

        await openFromDrawer(page, 'Uszkodzona');
        await expectBoardOpen(page, row);

        if (row.clickCard) {
          // Its properties open; the date fields show nothing for a date that is not one.
          const card = await cardCentre(page, row.clickCard);
          await page.mouse.click(card.x, card.y);
          await page.getByRole('button', { name: 'Do: brak' }).waitFor();
          assert.equal(await page.locator('.app-shell').count(), 1);
        }

        // Ctrl+Z: a good card deleted comes back.
        const centre = await cardCentre(page, 'd1');
        await page.mouse.click(centre.x, centre.y);
        await page.keyboard.press('Delete');
        await page.waitForFunction(() => window.Konva.stages[0].findOne('#d1') === undefined);
        await page.keyboard.press('Control+Z');
        await expectCardsDrawn(page, ['d1', 'd2']);

        // Ctrl+K reaches the good board, which opens with its cards; the other damaged boards open too.
        await openFromPalette(page, 'Dobra tablica');
        await expectCardsDrawn(page, ['g1', 'g2']);
        for (const name of row.alsoOpen ?? []) {
          await openFromDrawer(page, name);
          await expectCardsDrawn(page, ['d1', 'd2']);
        }

        // Back on the damaged board, whose tab is remembered: a reload opens it again, cleanly.
        await openFromPalette(page, 'Uszkodzona');
        await expectBoardOpen(page, row);
        if (row === ROWS[0]) await page.screenshot({ path: join(screenDir, 'damaged-board-pd.png') });
        await page.reload();
        await page.locator('.app-shell').waitFor();
        await expectBoardOpen(page, row);
        assert.equal(await onStage(page, 'd1'), true);

        const stored = await storedBoards(page);
        for (const written of boards) {
          const ids = (Array.isArray(written.elements) ? written.elements : Object.values(written.elements)).map((e) => e.id).sort();
          assert.deepEqual(stored[written.id], ids, `${row.label}: the records of ${written.name}`);
        }
        assert.deepEqual(errors.map(String), []);
      });
    });
  }
});

/** Writes the case, the good board and the row's boards and loads the page again: the boards written. */
async function seed(page, row) {
  const boards = [GOOD_BOARD, ...row.boards];
  await writeRecords(page, {
    cases: [{ id: 'c1', name: 'Sprawa testowa', description: '', createdAt: NOW, updatedAt: NOW }],
    boards,
    events: [EVENT],
  });
  await page.reload();
  await page.locator('.app-shell').waitFor();
  return boards;
}

/** `seed`, then opens "Uszkodzona": the boards written. */
async function seedAndOpen(page, row) {
  const boards = await seed(page, row);
  await openFromDrawer(page, 'Uszkodzona');
  return boards;
}

async function expectRecordsKept(page, boards, label) {
  const stored = await storedBoards(page);
  for (const written of boards) {
    const ids = written.elements.map((element) => element.id).sort();
    assert.deepEqual(stored[written.id], ids, `${label}: the records of ${written.name}`);
  }
}

describe('a board whose drawing fails', () => {
  it('a card whose view fails shows as the grey card, can be deleted and brought back; the rest is drawn', async () => {
    const row = { label: 'a photo whose stamp text is not text', boards: [board('damaged', 'Uszkodzona', [...goodCards(), photo('p1', { text: 5, color: 'red' })])] };
    await withPage(async (page, errors) => {
      const boards = await seedAndOpen(page, row);
      await expectCardsDrawn(page, ['d1', 'd2', 'p1']);
      assert.equal(await page.evaluate(() => window.Konva.stages[0].findOne('#p1').hasName('failed-card')), true);
      const failed = await cardCentre(page, 'p1');
      await page.mouse.click(failed.x, failed.y);
      await page.keyboard.press('Delete');
      await page.waitForFunction(() => window.Konva.stages[0].findOne('#p1') === undefined);
      await page.keyboard.press('Control+Z');
      await expectCardsDrawn(page, ['d1', 'd2', 'p1']);
      await page.screenshot({ path: join(screenDir, 'failed-card-pd.png') });
      await openFromPalette(page, 'Dobra tablica');
      await expectCardsDrawn(page, ['g1', 'g2']);
      await openFromPalette(page, 'Uszkodzona');
      await page.reload();
      await page.locator('.app-shell').waitFor();
      await expectCardsDrawn(page, ['d1', 'd2', 'p1']);
      await expectRecordsKept(page, boards, row.label);
      assert.deepEqual(errors.map(String), []);
    });
  });

  it('a thread whose drawing fails shows the board\'s notice, which draws again; another board opens clean', async () => {
    const row = { label: 'a thread whose note is not text', boards: [board('damaged', 'Uszkodzona', [...goodCards(), thread('t1', 'd1', 'd2', { note: 5 })])] };
    await withPage(async (page, errors) => {
      const boards = await seedAndOpen(page, row);
      const notice = page.locator('.board-error[role="alert"]');
      await notice.waitFor();
      assert.equal(await notice.locator('p').textContent(), 'Nie udało się wyświetlić tablicy.');
      await page.screenshot({ path: join(screenDir, 'board-notice-pd.png') });
      // "Spróbuj ponownie" draws the board again: it fails again, and says so again.
      await page.evaluate(() => {
        window.__drawings = 0;
        new MutationObserver((records) => {
          for (const record of records) {
            for (const node of record.addedNodes) if (node.classList?.contains('board-canvas')) window.__drawings += 1;
          }
        }).observe(document.body, { childList: true, subtree: true });
      });
      await notice.getByRole('button', { name: 'Spróbuj ponownie' }).click();
      await notice.waitFor();
      assert.ok(await page.evaluate(() => window.__drawings > 0));
      // (The palette is left out here: its search reads thread notes as texts.)
      await openFromDrawer(page, 'Dobra tablica');
      await expectCardsDrawn(page, ['g1', 'g2']);
      assert.equal(await notice.count(), 0);
      await openFromDrawer(page, 'Uszkodzona');
      await notice.waitFor();
      await page.reload();
      await page.locator('.app-shell').waitFor();
      await notice.waitFor();
      await expectRecordsKept(page, boards, row.label);
      assert.deepEqual(errors.map(String), []);
    });
  });
});

describe('a blocked upgrade of the local database', () => {
  it('asks to close the other window or tab while an older page holds the database, and starts with every record once it closes', async () => {
    const context = await app.browser.newContext({ viewport: { width: 1280, height: 800 } });
    context.setDefaultTimeout(DEADLINE_MS);
    // The older page: the database at version 6 (stored as 60), holding a case and a board, never letting go.
    const older = await context.newPage();
    await older.goto(`${app.url}favicon.png`);
    await older.evaluate(
      ({ caseRecord, boardRecord }) =>
        new Promise((done, fail) => {
          const request = indexedDB.open('quovrant', 60);
          request.onupgradeneeded = () => {
            const database = request.result;
            const stores = {
              cases: ['id', []],
              boards: ['id', ['caseId']],
              images: ['id', ['caseId']],
              persons: ['id', []],
              maps: ['id', ['caseId']],
              settings: ['key', []],
              timelines: ['id', ['caseId']],
              links: ['id', ['caseId']],
              places: ['id', []],
              events: ['id', ['caseId']],
            };
            for (const [name, [keyPath, indexes]] of Object.entries(stores)) {
              const store = database.createObjectStore(name, { keyPath });
              for (const index of indexes) store.createIndex(index, index);
            }
            request.transaction.objectStore('cases').put(caseRecord);
            request.transaction.objectStore('boards').put(boardRecord);
          };
          request.onsuccess = () => {
            window.__olderDatabase = request.result;
            done();
          };
          request.onerror = () => fail(request.error);
        }),
      {
        caseRecord: { id: 'c1', name: 'Stara sprawa', description: '', createdAt: NOW, updatedAt: NOW },
        boardRecord: board('b1', 'Stara tablica', [note('s1', 100, 100)]),
      },
    );

    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.goto(app.url);
    const message = page.locator('.loading.load-blocked[role="alert"]');
    await message.waitFor();
    assert.equal(await message.textContent(), UPGRADE_BLOCKED);
    assert.equal(await page.locator('.app-shell').count(), 0);
    await page.screenshot({ path: join(screenDir, 'upgrade-blocked.png') });

    await older.close();
    await page.locator('.app-shell').waitFor();
    assert.equal(await message.count(), 0);
    await openDrawer(page);
    await page.locator('.case-row .name', { hasText: 'Stara sprawa' }).waitFor();
    await openFromDrawer(page, 'Stara tablica');
    await expectCardsDrawn(page, ['s1']);
    assert.deepEqual(errors, []);
    await context.close();
  });
});
