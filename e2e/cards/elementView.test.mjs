// The element view on a plain stage in Chromium: every card kind of a board
// in both themes, the link focus highlight, note slips, hidden-note badges,
// hanging notes, mention chips, images and web-font measuring.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { seedBoard, startCardsHarness, storeImage, waitForElements } from './cardsHarness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';
import { doubleClick } from '../support/doubleClick.mjs';

const screenDir = screenshotDir('cards');

let harness;
before(async () => {
  harness = await startCardsHarness();
});
after(async () => {
  await harness?.close();
});

const THEME_FONTS = { pd: { note: 'patrick-hand', heading: 'courier-prime' }, crime: { note: 'caveat', heading: 'caveat-brush' } };

/** A board of every kind this view draws, plus a map window drawn as a plain box. */
function everyKind(theme) {
  const fonts = THEME_FONTS[theme];
  return [
    { id: 'note-a', kind: 'note', x: 40, y: 60, width: 220, height: 160, font: fonts.note, color: '#fff9c4',
      text: 'Świadek widział czarny samochód pod bankiem o 22:15. Numer rejestracyjny częściowo zasłonięty.',
      note: 'Sprawdzić monitoring z ulicy Vespucci.' },
    { id: 'heading-a', kind: 'heading', x: 320, y: 40, width: 420, height: 70, text: 'NAPAD NA BANK', font: fonts.heading, size: 40 },
    { id: 'a1b2-photo', kind: 'photo', x: 320, y: 160, width: 240, height: 200, imageId: 'img-1', caption: 'Miejsce zdarzenia' },
    { id: 'photo-missing', kind: 'photo', x: 600, y: 160, width: 200, height: 180, imageId: 'gone', caption: '',
      note: 'ukryta notatka', showNote: false },
    { id: 'link-a', kind: 'boardLink', x: 860, y: 60, width: 260, height: 150, boardId: '$0' },
    { id: 'link-gone', kind: 'boardLink', x: 860, y: 260, width: 260, height: 150, boardId: 'nie-ma' },
    { id: 'map-a', kind: 'mapWindow', x: 40, y: 440, width: 400, height: 260, mapId: 'm', view: { center: { x: 0, y: 0 }, zoom: 0 } },
  ];
}

const SUB_BOARD = {
  name: 'Podejrzani',
  description: 'Lista osób widzianych w okolicy banku.',
  elements: [{ id: 's1', kind: 'note', x: 0, y: 0, width: 10, height: 10, rotation: 0, z: 0, text: '', font: 'caveat', color: '#fff' }],
};

/**
 * Draws the stage at once, hit regions too, so that a pointer event right
 * after a change of the scene meets what the scene holds now, not the hit
 * regions of the last animation frame.
 */
const drawStage = (page) => page.evaluate(() => window.__cardsHarness.stage().draw());

/** The client rectangle of the scene node with that id, once it is there, with the stage drawn as it holds it now. */
async function drawnRect(page, id) {
  const handle = await page.waitForFunction((nodeId) => {
    const stage = window.__cardsHarness.stage();
    const node = stage?.findOne((candidate) => candidate.id() === nodeId);
    if (!node) return null;
    stage.draw();
    return node.getClientRect();
  }, id);
  return handle.jsonValue();
}

/** Facts about the scene read in the page: nodes found with predicates, never `#id` selectors. */
function scene(page, read) {
  return page.evaluate(`(() => {
    const stage = window.__cardsHarness.stage();
    const element = (id) => stage.findOne((node) => node.hasName('board-element') && node.id() === id);
    const named = (node, name) => node.find((child) => child.hasName(name));
    const texts = (node, name) => named(node, name).map((child) => child.text());
    return (${read})({ stage, element, named, texts });
  })()`);
}

for (const theme of ['pd', 'crime']) {
  describe(`every card kind on the ${theme === 'pd' ? 'Papier' : 'Tablica'} theme`, () => {
    it('draws notes, headings, photos, sub-board cards and a map window whose map is missing', () =>
      harness.withPage({ theme }, async (page, errors) => {
        await storeImage(page, 'img-1');
        await seedBoard(page, everyKind(theme), [SUB_BOARD]);
        await waitForElements(page, 7);
        // The stored photo has been decoded and drawn in place of the placeholder.
        await page.waitForFunction(() => {
          const stage = window.__cardsHarness.stage();
          const photo = stage.findOne((node) => node.hasName('board-element') && node.id() === 'a1b2-photo');
          return photo?.findOne((node) => node.hasName('cover-image')) !== undefined;
        });
        await page.evaluate(() => document.fonts.ready);

        const facts = await scene(page, `({ stage, element, named, texts }) => ({
          elements: stage.find('.board-element').map((node) => node.id()),
          noteText: texts(element('note-a'), 'note-text')[0],
          rules: named(element('note-a'), 'note-rule').length,
          heading: named(element('heading-a'), 'heading-text').map((node) => node.getAttr('text')),
          stamps: ['a1b2-photo', 'photo-missing'].map((id) => named(element(id), 'stamp').length),
          caption: texts(element('a1b2-photo'), 'photo-caption')[0],
          missingPhotoDrawn: named(element('photo-missing'), 'cover-image').length,
          linkName: texts(element('link-a'), 'board-link-name'),
          linkCount: texts(element('link-a'), 'board-link-count'),
          linkDescription: texts(element('link-a'), 'board-link-description'),
          goneName: texts(element('link-gone'), 'board-link-name'),
          goneCount: texts(element('link-gone'), 'board-link-count'),
          mapCaption: texts(element('map-a'), 'window-caption'),
          mapMissing: texts(element('map-a'), 'window-missing'),
          badge: named(element('photo-missing'), 'note-badge').length,
          slip: stage.find((node) => node.hasName('note-layer')).map((node) => node.name()),
          mounts: stage.find('.mount').length,
          tape: stage.find('.mount').filter((node) => node.findOne((child) => child.getClassName() === 'Rect' && child.fill() === '#efe6c6')).length,
        })`);

        assert.deepEqual(facts.elements, ['note-a', 'heading-a', 'a1b2-photo', 'photo-missing', 'link-a', 'link-gone', 'map-a']);
        assert.match(facts.noteText, /^Świadek widział/);
        assert.equal(facts.rules, theme === 'pd' ? 4 : 0);
        assert.deepEqual(facts.heading, ['NAPAD NA BANK']);
        // Paper photos carry the "DOWÓD" stamp by default; cork photos none.
        assert.deepEqual(facts.stamps, theme === 'pd' ? [1, 1] : [0, 0]);
        assert.equal(facts.caption, 'Miejsce zdarzenia');
        assert.equal(facts.missingPhotoDrawn, 0);
        assert.deepEqual(facts.linkName, ['Podejrzani']);
        assert.deepEqual(facts.linkCount, ['1 element']);
        assert.deepEqual(facts.linkDescription, ['Lista osób widzianych w okolicy banku.']);
        assert.deepEqual(facts.goneName, ['Brak tablicy']);
        assert.deepEqual(facts.goneCount, []);
        // The window's map is not in the store: its frame says so in caption and content.
        assert.deepEqual(facts.mapCaption, ['Brak mapy']);
        assert.deepEqual(facts.mapMissing, ['Brak mapy']);
        assert.equal(facts.badge, 1);
        assert.deepEqual(facts.slip, [theme === 'pd' ? 'note-layer' : 'note-layer note-tucked']);
        assert.equal(facts.mounts, 7);
        assert.equal(facts.tape, theme === 'crime' ? 2 : 0);

        await page.screenshot({ path: join(screenDir, `cards-${theme}.png`) });
        assert.deepEqual(errors.map(String), []);
      }));
  });
}

const note = (id, x, y, extra = {}) => ({
  id, kind: 'note', x, y, width: 220, height: 160, text: `Karta ${id}`, font: 'patrick-hand', color: '#fff9c4', ...extra,
});

describe('focus highlight of a stored thread', () => {
  it('glows the card at the other end, dims the rest to 0.35 and never dims a map window', () =>
    harness.withPage({ theme: 'pd' }, async (page) => {
      const { boardId } = await seedBoard(page, [
        note('a', 40, 40),
        note('b', 320, 40),
        note('c', 600, 40, { note: 'notatka karty c' }),
        { id: 'map-w', kind: 'mapWindow', x: 40, y: 320, width: 400, height: 260, mapId: 'm', view: { center: { x: 0, y: 0 }, zoom: 0 } },
        { id: 't-ab', kind: 'connection', fromId: 'a', toId: 'b', color: '#c0392b', label: '' },
      ]);
      await waitForElements(page, 4);
      const look = () =>
        scene(page, `({ stage, element, named }) => Object.fromEntries(['a', 'b', 'c', 'map-w'].map((id) => [id, {
          opacity: element(id).opacity(),
          glow: named(element(id), 'focus-glow').length,
        }]).concat([['c-slip', stage.findOne('.note-layer').opacity()]]))`);
      const plain = { opacity: 1, glow: 0 };
      assert.deepEqual(await look(), { a: plain, b: plain, c: plain, 'map-w': plain, 'c-slip': 1 });

      await page.evaluate(() => window.__cardsHarness.workspaceStore.getState().setSelection(['a']));
      await page.waitForFunction(() => window.__cardsHarness.stage().find('.focus-glow').length === 1);
      assert.deepEqual(await look(), {
        a: plain,
        b: { opacity: 1, glow: 1 },
        c: { opacity: 0.35, glow: 0 },
        'map-w': plain,
        'c-slip': 0.35,
      });
      await page.screenshot({ path: join(screenDir, 'cards-focus-pd.png') });

      // Without a thread nothing is related, so nothing dims.
      await page.evaluate((id) => {
        const { workspaceStore } = window.__cardsHarness;
        workspaceStore.getState().changeBoard((board) => ({ ...board, elements: board.elements.filter((e) => e.kind !== 'connection') }), { boardId: id });
      }, boardId);
      await page.waitForFunction(() => window.__cardsHarness.stage().find('.focus-glow').length === 0);
      assert.equal((await look()).c.opacity, 1);
    }));
});

describe('notes on the paper theme', () => {
  it('collapses a long note slip to six lines, expands it on click without the press reaching the stage', () =>
    harness.withPage({ theme: 'pd' }, async (page) => {
      const seven = ['1', '2', '3', '4', '5', '6', '7'].join('\n');
      const six = ['1', '2', '3', '4', '5', '6'].join('\n');
      await seedBoard(page, [
        note('long', 40, 40, { note: seven }),
        note('short', 320, 40, { note: six }),
        note('blank', 600, 40, { note: '   \n ' }),
        note('hidden', 880, 40, { note: 'Tylko w dymku', showNote: false }),
      ]);
      await waitForElements(page, 4);
      const slips = () =>
        scene(page, `({ stage }) => Object.fromEntries(stage.find('.note-tag').map((tag) => {
          const text = tag.findOne('.note-tag-text');
          const lines = text.textArr.map((line) => line.text);
          return [tag.id(), { listening: tag.listening(), height: text.height(), lines: lines.length, last: lines[lines.length - 1], y: tag.y() }];
        }))`);
      const line = 15 * 1.25;
      let state = await slips();
      assert.deepEqual(Object.keys(state).sort(), ['note-tag-long', 'note-tag-short']);
      assert.deepEqual(state['note-tag-short'], { listening: false, height: 6 * line, lines: 6, last: '6', y: 164 });
      assert.deepEqual(state['note-tag-long'], { listening: true, height: 6 * line, lines: 6, last: '6…', y: 164 });

      const box = await drawnRect(page, 'note-tag-long');
      await page.evaluate(() => {
        window.__stagePresses = 0;
        window.__cardsHarness.stage().on('mousedown.probe', () => (window.__stagePresses += 1));
      });
      const click = () => page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
      await click();
      await page.waitForFunction(() => window.__cardsHarness.stage().findOne('.note-tag-text').height() > 120);
      state = await slips();
      assert.deepEqual(state['note-tag-long'], { listening: true, height: 7 * line, lines: 7, last: '7', y: 164 });
      await click();
      await page.waitForFunction(() => window.__cardsHarness.stage().findOne('.note-tag-text').height() < 120);
      assert.equal((await slips())['note-tag-long'].last, '6…');
      assert.equal(await page.evaluate(() => window.__stagePresses), 0);

      // A hidden note shows its badge, and hovering it shows the note over the canvas.
      const badge = await scene(page, `({ element, named }) => named(element('hidden'), 'note-badge')[0].getClientRect()`);
      assert.equal(await scene(page, `({ element, named }) => named(element('blank'), 'note-badge').length`), 0);
      await page.mouse.move(badge.x + 10, badge.y + 10);
      const tooltip = page.locator('.note-tooltip[role="tooltip"]');
      await tooltip.waitFor();
      assert.equal(await tooltip.textContent(), 'Tylko w dymku');
      // Its top edge stands at the badge point (width − 4, 24) of the card, centred on it.
      const placed = await tooltip.evaluate((node) => {
        const rect = node.getBoundingClientRect();
        return { top: rect.top, centre: rect.left + rect.width / 2 };
      });
      assert.deepEqual(placed, { top: 40 + 24, centre: 880 + 220 - 4 });
      await page.screenshot({ path: join(screenDir, 'cards-slips-pd.png') });
      await page.mouse.move(5, 5);
      await tooltip.waitFor({ state: 'detached' });

      // In export mode the badge is not drawn.
      await page.evaluate(() => window.__cardsHarness.setControls({ exporting: true }));
      await page.waitForFunction(() => window.__cardsHarness.stage().find('.note-badge').length === 0);
    }));

  it('shows a folder card’s description on hover and opens its sub-board on a double click, a missing one nothing', () =>
    harness.withPage({ theme: 'pd' }, async (page) => {
      const { others } = await seedBoard(
        page,
        [
          { id: 'gone', kind: 'boardLink', x: 400, y: 40, width: 260, height: 150, boardId: 'nie-ma' },
          { id: 'link', kind: 'boardLink', x: 40, y: 40, width: 260, height: 150, boardId: '$0' },
        ],
        [SUB_BOARD],
      );
      await waitForElements(page, 2);
      // Hovering a folder card shows its sub-board's description; leaving it hides it.
      const tooltip = page.locator('.note-tooltip');
      await drawStage(page);
      await page.mouse.move(170, 120);
      await tooltip.waitFor();
      assert.equal(await tooltip.textContent(), 'Lista osób widzianych w okolicy banku.');
      await page.mouse.move(530, 120);
      await tooltip.waitFor({ state: 'detached' });
      const active = () => page.evaluate(() => window.__cardsHarness.workspaceStore.getState().activeBoardId);
      const before = await active();
      await doubleClick(page, 530, 120);
      await doubleClick(page, 170, 120);
      await page.waitForFunction((id) => window.__cardsHarness.workspaceStore.getState().activeBoardId === id, others[0]);
      assert.notEqual(before, others[0]);
    }));
});

describe('mention chips and hanging notes', () => {
  /** Creates a person and a place and deletes a second person; returns their ids. */
  async function seedRegistry(page) {
    return page.evaluate(() => {
      const { personsStore, placesStore } = window.__cardsHarness;
      const kept = personsStore.getState().createPerson({ firstName: 'Jan', lastName: 'Kowalski' });
      const gone = personsStore.getState().createPerson({ firstName: 'Anna' });
      personsStore.getState().deletePerson(gone);
      const bank = placesStore.getState().createPlace({ name: 'Bank Fleeca', category: 'biznes' });
      return { kept, gone, bank };
    });
  }

  for (const theme of ['pd', 'crime']) {
    it(`shows chips only for existing records and moves the note below them (${theme})`, () =>
      harness.withPage({ theme }, async (page) => {
        const ids = await seedRegistry(page);
        await seedBoard(page, [
          note('both', 40, 40, { note: 'Notatka z chipami', mentions: [ids.gone, ids.kept], places: [ids.bank] }),
          note('deleted', 320, 40, { note: 'Tylko usunięta osoba', mentions: [ids.gone] }),
          note('place', 600, 40, { note: 'x', mentions: [ids.gone], places: [ids.bank] }),
        ]);
        await waitForElements(page, 3);
        await page.waitForFunction(() => window.__cardsHarness.stage().find('.mention-layer').length === 2);
        const chips = await scene(page, `({ stage }) => stage.find('.mention-layer').map((layer) => ({
          at: layer.x(),
          chips: layer.find((node) => node.hasName('mention-chip') || node.hasName('place-chip')).map((chip) => [chip.name(), chip.id(), chip.findOne('Text').text()]),
          y: layer.findOne('.mention-chips').y(),
        }))`);
        const bankChip = chips[0].chips[1];
        assert.deepEqual(chips, [
          { at: 40, chips: [['mention-chip', `mention-${ids.kept}`, '@Jan Kowalski'], bankChip], y: 164 },
          { at: 600, chips: [bankChip], y: 164 },
        ]);
        assert.equal(bankChip[0], 'place-chip');
        assert.equal(bankChip[1], `place-${ids.bank}`);
        assert.match(bankChip[2], / !Bank Fleeca$/);

        if (theme === 'pd') {
          // A click on a chip opens its record's dialog without reaching the stage.
          await page.evaluate(() => {
            window.__stagePresses = 0;
            window.__cardsHarness.stage().on('mousedown.probe', () => (window.__stagePresses += 1));
          });
          for (const [key, store, id] of [
            [`mention-${ids.kept}`, 'personDialogStore', ids.kept],
            [`place-${ids.bank}`, 'placeDialogStore', ids.bank],
          ]) {
            const chip = await drawnRect(page, key);
            await page.mouse.click(chip.x + chip.width / 2, chip.y + chip.height / 2);
            await page.waitForFunction(
              ([name, expected]) => window.__cardsHarness[name].getState().openId === expected,
              [store, id],
            );
          }
          assert.equal(await page.evaluate(() => window.__stagePresses), 0);
          const slips = await scene(page, `({ stage }) => Object.fromEntries(stage.find('.note-tag').map((tag) => [tag.id(), tag.y()]))`);
          assert.deepEqual(slips, { 'note-tag-both': 188, 'note-tag-deleted': 164, 'note-tag-place': 188 });
        } else {
          // Hanging notes start 12 under the card's lower edge, 28 lower under a chip row.
          await page.waitForFunction(() => Object.keys(window.__cardsHarness.noteHeightStore.getState()).length === 3);
          const hung = await page.evaluate(() => window.__cardsHarness.noteHeightStore.getState());
          assert.deepEqual(
            Object.fromEntries(Object.entries(hung).map(([id, g]) => [id, [g.top, g.width]])),
            { both: [176, 220], deleted: [148, 220], place: [176, 220] },
          );
          assert.ok(hung.deleted.height > 20);
          assert.ok(Math.abs(hung.both.angle) <= 2.5);
          // Clearing a note takes its hanging note and its entry away.
          await page.evaluate(() => {
            window.__cardsHarness.workspaceStore.getState().changeBoard((board) => ({
              ...board,
              elements: board.elements.map((e) => (e.id === 'deleted' ? { ...e, note: '' } : e)),
            }));
          });
          await page.waitForFunction(() => !('deleted' in window.__cardsHarness.noteHeightStore.getState()));
          assert.equal(await scene(page, `({ stage }) => stage.find('.note-tucked').length`), 2);
        }
        await page.screenshot({ path: join(screenDir, `cards-chips-${theme}.png`) });
      }));
  }
});

describe('web fonts', () => {
  it('measures a note’s lines with its web font once that font has loaded', () =>
    harness.withPage({ theme: 'pd' }, async (page) => {
      // Hold back the board fonts until the note has been laid out with a fallback font.
      let release;
      const held = new Promise((resolve) => (release = resolve));
      await page.route(/patrick-hand.*\.woff2$/, async (route) => {
        await held;
        await route.continue();
      });
      await page.reload();
      await page.waitForFunction(() => window.__cardsHarness?.workspaceStore.getState().ready === true);
      await seedBoard(page, [
        note('web', 40, 40, { width: 300, height: 200, text: 'Wieczorem widziano mężczyznę w szarym płaszczu przy wejściu do banku.' }),
      ]);
      await waitForElements(page, 1);
      const widths = () =>
        scene(page, `({ element, named }) => {
          const text = named(element('web'), 'note-text')[0];
          const ctx = document.createElement('canvas').getContext('2d');
          ctx.font = text._getContextFont();
          return {
            loaded: document.fonts.check(ctx.font, 'Wieczorem'),
            lines: text.textArr.map((line) => [Math.round(line.width * 100) / 100, Math.round(ctx.measureText(line.text).width * 100) / 100]),
          };
        }`);
      const early = await widths();
      assert.equal(early.loaded, false);
      release();
      await page.waitForFunction(() => document.fonts.check('21px "Patrick Hand"', 'Wieczorem'));
      // Each line measures as the loaded web font draws it.
      await page.waitForFunction(
        () => {
          const stage = window.__cardsHarness.stage();
          const text = stage.findOne((node) => node.hasName('note-text'));
          const ctx = document.createElement('canvas').getContext('2d');
          ctx.font = text._getContextFont();
          return text.textArr.every((line) => Math.abs(line.width - ctx.measureText(line.text).width) < 0.01);
        },
      );
      const late = await widths();
      assert.equal(late.loaded, true);
      for (const [kept, measured] of late.lines) assert.equal(kept, measured);
      assert.notDeepEqual(
        late.lines.map(([width]) => width),
        early.lines.map(([width]) => width),
        'the fallback layout differs from the web font layout',
      );
    }));
});
