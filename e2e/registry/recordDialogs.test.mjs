// The record dialogs in Chromium on the application root: double clicks on
// person, place and event cards open their dialogs, a person and a place made
// in the picker and an event, each edited in its dialog, change their cards,
// the events drawer lists and inserts the case's events, and screenshots of
// the three dialogs and the drawer in both themes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { activeBoard, cardCentre, seedBoard, startBoardHarness, waitForStage } from '../board/boardHarness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';
import { doubleClick } from '../support/doubleClick.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const screenDir = screenshotDir('registry');

let harness;
before(async () => {
  harness = await startBoardHarness(join(here, 'dialogsHarness/harness.tsx'), 'morvenna-dialogs-harness-');
});
after(async () => {
  await harness?.close();
});

/**
 * An empty board of a new case with a person, a place and a dated event of
 * that case, their cards put at three points; returns the ids.
 */
async function seedRecordCards(page) {
  const { caseId, boardId } = await seedBoard(page, []);
  const ids = await page.evaluate((caseId) => {
    const h = window.__boardHarness;
    const personId = h.personsStore.getState().createPerson({ firstName: 'Jan', lastName: 'Kowalski', family: 'Ballasowie' });
    const placeId = h.placesStore.getState().createPlace({ name: 'Bar Pod Lipą', category: 'biznes' });
    const eventId = h.caseEventsStore.getState().createEvent(caseId, {
      title: 'Napad na sklep',
      start: new Date(2026, 4, 12, 21, 30).getTime(),
      end: new Date(2026, 4, 12, 23, 0).getTime(),
      placeId,
      personIds: [personId],
      description: 'Dwóch sprawców, biały van.',
    });
    // Left of the properties panel, which docks on the right once a card is selected.
    h.insertLibraryPerson(personId, { x: 180, y: 260 });
    h.insertLibraryPlace(placeId, { x: 430, y: 260 });
    h.insertLibraryEvent(eventId, { x: 680, y: 260 });
    h.workspaceStore.getState().setSelection([]);
    return { personId, placeId, eventId };
  }, caseId);
  await waitForStage(page, 3);
  const board = await activeBoard(page);
  const cardOf = (kind) => board.elements.find((element) => element.kind === kind).id;
  return { caseId, boardId, ...ids, cards: { person: cardOf('person'), place: cardOf('placeCard'), event: cardOf('eventCard') } };
}

const openIds = (page) =>
  page.evaluate(() => {
    const h = window.__boardHarness;
    return [h.personDialogStore, h.placeDialogStore, h.eventEditorStore].map((store) => store.getState().openId);
  });

async function doubleClickCard(page, id) {
  const centre = await cardCentre(page, id);
  assert.ok(centre, `card ${id} drawn`);
  await doubleClick(page, centre.x, centre.y);
}

describe('record dialogs', () => {
  it('double clicks on person, place and event cards open their dialogs; Escape closes each', async () => {
    await harness.withPage({}, async (page) => {
      const seeded = await seedRecordCards(page);
      const cases = [
        ['person', 'Kartoteka', [seeded.personId, null, null]],
        ['place', 'Miejsce', [null, seeded.placeId, null]],
        ['event', 'Wydarzenie', [null, null, seeded.eventId]],
      ];
      for (const [kind, name, expected] of cases) {
        await doubleClickCard(page, seeded.cards[kind]);
        const dialog = page.getByRole('dialog', { name });
        await dialog.waitFor();
        assert.deepEqual(await openIds(page), expected, kind);
        assert.equal(await page.locator('[role="dialog"]').count(), 1, kind);
        await page.keyboard.press('Escape');
        await dialog.waitFor({ state: 'detached' });
      }
      assert.deepEqual(await openIds(page), [null, null, null]);
    });
  });

  it('an event edited in its dialog changes its card; Enter in the title closes the dialog', async () => {
    await harness.withPage({}, async (page) => {
      const seeded = await seedRecordCards(page);
      await doubleClickCard(page, seeded.cards.event);
      const dialog = page.getByRole('dialog', { name: 'Wydarzenie' });
      const title = dialog.getByRole('textbox', { name: 'Tytuł' });
      await title.waitFor();
      assert.equal(await title.evaluate((node) => node === document.activeElement), true);
      await title.fill('Napad na stację');
      await title.press('Enter');
      await dialog.waitFor({ state: 'detached' });
      await page.waitForFunction((id) => {
        const stage = window.Konva.stages[0];
        const card = stage.find('.board-element').find((node) => node.id() === id);
        return card?.find('Text').some((text) => text.text().includes('Napad na stację')) === true;
      }, seeded.cards.event);
    });
  });

  it('a person and a place made in the picker, edited in their dialogs, change their cards', async () => {
    await harness.withPage({}, async (page) => {
      await seedBoard(page, []);
      const cases = [
        ['Osoba', 'Kartoteka', 'Jan Kowalski', 'Nazwisko', 'Nowak', 'Jan Nowak'],
        ['Miejsce', 'Miejsce', 'Bar', 'Nazwa', 'Bar Pod Lipą', 'Bar Pod Lipą'],
      ];
      for (const [tool, dialogName, typed, field, value, shown] of cases) {
        await page.locator('.toolbox').getByRole('button', { name: tool }).first().click();
        const search = page.locator('.registry-picker').getByRole('combobox');
        await search.fill(typed);
        await search.press('Enter');
        const dialog = page.getByRole('dialog', { name: dialogName });
        await dialog.waitFor();
        await dialog.getByRole('textbox', { name: field, exact: true }).fill(value);
        await dialog.locator('.modal-actions').getByRole('button', { name: 'Dodaj' }).click();
        await dialog.waitFor({ state: 'detached' });
        await page.waitForFunction((text) => {
          const stage = window.Konva.stages[0];
          return stage.find('.board-element').some((card) => card.find('Text').some((node) => node.text().includes(text)));
        }, shown);
      }
    });
  });

  it('the events drawer lists the case\'s events and "Wstaw" puts a card at the view\'s centre', async () => {
    await harness.withPage({}, async (page) => {
      const seeded = await seedRecordCards(page);
      await page.locator('.rail-btn[data-drawer="events"]').click();
      const list = page.getByRole('list', { name: 'Wydarzenia' });
      await list.waitFor();
      assert.deepEqual(await list.locator('.lib-event-title').allTextContents(), ['Napad na sklep']);
      await page.getByRole('button', { name: 'Wstaw wydarzenie Napad na sklep' }).click();
      await page.waitForFunction(
        (id) => {
          const state = window.__boardHarness.workspaceStore.getState();
          return state.boards[state.activeBoardId].elements.filter((element) => element.eventId === id).length === 2;
        },
        seeded.eventId,
      );
    });
  });

  for (const theme of ['pd', 'crime']) {
    it(`screenshots of the event dialog and the events drawer (${theme})`, async () => {
      await harness.withPage({ theme }, async (page) => {
        const seeded = await seedRecordCards(page);
        await page.evaluate((caseId) => {
          const events = window.__boardHarness.caseEventsStore.getState();
          events.createEvent(caseId, { title: 'Rozmowa telefoniczna', start: new Date(2026, 4, 13, 9, 5).getTime() });
          events.createEvent(caseId, { title: 'Świadek z parkingu' });
        }, seeded.caseId);
        await page.locator('.rail-btn[data-drawer="events"]').click();
        await page.getByRole('list', { name: 'Wydarzenia' }).waitFor();
        await page.screenshot({ path: join(screenDir, `events-drawer-${theme}.png`) });

        await page.getByRole('button', { name: 'Napad na sklep', exact: true }).click();
        const dialog = page.getByRole('dialog', { name: 'Wydarzenie' });
        await dialog.waitFor();
        // An end before the start is refused with its message under "Do".
        const end = dialog.getByRole('group', { name: 'Do' });
        await end.getByRole('button', { name: 'Do: 12.05.2026 23:00' }).click();
        await end.getByRole('button', { name: '11.05.2026' }).click();
        await end.getByRole('alert').waitFor();
        await dialog.getByRole('textbox', { name: 'Tytuł' }).focus();
        await page.screenshot({ path: join(screenDir, `event-dialog-${theme}.png`) });
        await page.keyboard.press('Escape');
        await dialog.waitFor({ state: 'detached' });
        await page.locator('.rail-btn[data-drawer="events"]').click();

        for (const [kind, name] of [['person', 'Kartoteka'], ['place', 'Miejsce']]) {
          await doubleClickCard(page, seeded.cards[kind]);
          const record = page.getByRole('dialog', { name });
          await record.waitFor();
          await page.screenshot({ path: join(screenDir, `${kind}-dialog-${theme}.png`) });
          await page.keyboard.press('Escape');
          await record.waitFor({ state: 'detached' });
        }
      });
    });
  }
});
