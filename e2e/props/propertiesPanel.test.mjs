// The properties panel in Chromium: a person card and a note changed through
// the panel and every change undone with "Cofnij"; screenshots of the panel
// for a person card and for several cards in both themes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { activeBoard, cardCentre, expectSelection, seedBoard, startBoardHarness } from '../board/boardHarness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const screenDir = screenshotDir('props');

let harness;

before(async () => {
  harness = await startBoardHarness(join(here, 'harness/harness.tsx'), 'morvenna-props-harness-');
});

after(async () => {
  await harness?.close();
});

const PERSON = { id: 'P1', firstName: 'Jan', lastName: 'Kowalski', family: 'Ballas', nationality: 'polska' };

/** A board with a person card, a second person card and a note; the person is in the registry. */
async function seed(page) {
  await page.evaluate((person) => {
    const { personsStore } = window.__boardHarness;
    const now = Date.now();
    personsStore.setState({
      persons: {
        [person.id]: {
          photoImageId: null, relations: [], notes: 'Świadek napadu.', phones: [{ number: '555-0101' }],
          createdAt: now, updatedAt: now, ...person,
        },
      },
    });
  }, PERSON);
  await seedBoard(page, [
    { id: 'A', kind: 'person', personId: 'P1', display: 'basic', x: 80, y: 80, width: 240, height: 300 },
    { id: 'B', kind: 'person', personId: 'P1', display: 'full', x: 380, y: 80, width: 320, height: 420 },
    { id: 'N', kind: 'note', text: 'Sprawdzić alibi', font: 'caveat', color: '#fff9c4', x: 80, y: 460, width: 200, height: 160 },
  ]);
}

const elementOf = async (page, id) => (await activeBoard(page)).elements.find((element) => element.id === id);

async function clickCard(page, id) {
  const centre = await cardCentre(page, id);
  await page.mouse.click(centre.x, centre.y);
  await expectSelection(page, [id]);
}

/** Presses "Cofnij" in the top bar and waits until the element matches. */
async function undoUntil(page, id, check) {
  await page.getByRole('button', { name: 'Cofnij' }).click();
  await page.waitForFunction(
    ([elementId, source]) => {
      const state = window.__boardHarness.workspaceStore.getState();
      const element = state.boards[state.activeBoardId].elements.find((candidate) => candidate.id === elementId);
      return new Function('el', `return ${source}`)(element);
    },
    [id, check],
  );
}

describe('properties panel', () => {
  it('changes a person card and a note through the panel; "Cofnij" takes each change back', async () => {
    const { page, context, errors } = await harness.open({ theme: 'pd' });
    try {
      await seed(page);
      const panel = page.locator('.props-panel');
      await clickCard(page, 'A');
      await panel.getByRole('heading', { name: 'Właściwości' }).waitFor();

      await panel.getByRole('combobox', { name: 'Wyświetlanie' }).selectOption('full');
      await page.waitForFunction(() => {
        const state = window.__boardHarness.workspaceStore.getState();
        return state.boards[state.activeBoardId].elements[0].display === 'full';
      });
      assert.deepEqual(
        (({ display, width, height }) => ({ display, width, height }))(await elementOf(page, 'A')),
        { display: 'full', width: 320, height: 420 },
      );

      const stamp = panel.getByRole('textbox', { name: 'Pieczątka' });
      await stamp.fill('TAJNE');
      await stamp.blur();
      await panel.getByRole('checkbox', { name: 'Telefon' }).check();
      const card = await elementOf(page, 'A');
      assert.deepEqual(card.stamp, { text: 'TAJNE', color: 'red' });
      assert.deepEqual(card.shown, ['notes', 'stamp', 'phone']);
      await page.screenshot({ path: join(screenDir, 'props-person-edited-pd.png') });

      await undoUntil(page, 'A', "JSON.stringify(el.shown) === '[\"notes\",\"stamp\"]'");
      await undoUntil(page, 'A', "el.stamp === undefined && el.shown === undefined && el.display === 'full'");
      await undoUntil(page, 'A', "el.display === 'basic' && el.width === 240 && el.height === 300");

      await clickCard(page, 'N');
      await panel.getByRole('button', { name: 'Kolor #dbeafe' }).click();
      const note = panel.getByRole('textbox', { name: 'Notatka' });
      await note.fill('Zadzwonić do świadka');
      await note.blur();
      assert.equal((await elementOf(page, 'N')).color, '#dbeafe');
      assert.equal((await elementOf(page, 'N')).note, 'Zadzwonić do świadka');
      await undoUntil(page, 'N', "(el.note ?? '') === '' && el.color === '#dbeafe'");
      await undoUntil(page, 'N', "el.color === '#fff9c4'");
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  for (const theme of ['pd', 'crime']) {
    it(`shows a person card's and several cards' properties in the ${theme} theme`, async () => {
      const { page, context, errors } = await harness.open({ theme });
      try {
        await seed(page);
        const panel = page.locator('.props-panel');
        await clickCard(page, 'B');
        await panel.getByRole('heading', { name: 'Właściwości' }).waitFor();
        await page.screenshot({ path: join(screenDir, `props-person-${theme}.png`) });

        // In the narrow panel the relation row of the person's form stacks its controls, each keeping a usable width.
        const relations = panel.locator('.pe-relations');
        await relations.scrollIntoViewIfNeeded();
        await relations.screenshot({ path: join(screenDir, `props-person-relations-${theme}.png`) });
        for (const [role, name] of [['searchbox', 'Szukaj osoby'], ['combobox', 'Osoba'], ['textbox', 'Etykieta'], ['button', 'Dodaj']]) {
          const box = await relations.getByRole(role, { name, exact: true }).boundingBox();
          assert.ok(box.width >= 100, `${name}: ${box.width}px wide`);
        }

        await page.evaluate(() => window.__boardHarness.workspaceStore.getState().setSelection(['A', 'B', 'N']));
        await panel.getByRole('heading', { name: 'Zaznaczone elementy' }).waitFor();
        const phone = panel.getByRole('group', { name: 'Pokaż na karcie: karty osób' }).getByRole('checkbox', { name: 'Telefon' });
        await phone.click();
        assert.deepEqual((await elementOf(page, 'A')).shown, ['notes', 'phone']);
        assert.deepEqual((await elementOf(page, 'B')).shown, ['notes', 'phone']);
        await panel.getByRole('checkbox', { name: 'Notatki' }).click();
        const notes = panel.getByRole('checkbox', { name: 'Notatki' });
        assert.equal(await notes.evaluate((box) => box.indeterminate), false);
        await undoUntil(page, 'B', "JSON.stringify(el.shown) === '[\"notes\",\"phone\"]'");
        // Only the full card offers notes; the basic one does not count.
        assert.equal(await notes.evaluate((box) => box.checked), true);
        await page.screenshot({ path: join(screenDir, `props-multiple-${theme}.png`) });
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }
});
