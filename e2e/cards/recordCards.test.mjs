// Person, place, event, phone, chronicle and recording cards on the cards
// harness in Chromium: every display in both themes, missing records, the
// chronicle's scrolling, export look, add row and row actions.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { seedBoard, startCardsHarness, storeImage, waitForElements } from './cardsHarness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';
import { doubleClick } from '../support/doubleClick.mjs';

const screenDir = screenshotDir('cards');
const VIEWPORT = { width: 1640, height: 1400 };

let harness;
before(async () => {
  harness = await startCardsHarness();
});
after(async () => {
  await harness?.close();
});

/** Persons, places, the photos and the recordings the cards show. */
async function seedRegistry(page) {
  await storeImage(page, 'img-anna');
  await storeImage(page, 'img-bank');
  await storeImage(page, 'img-poster');
  await page.evaluate(async () => {
    const { personsStore, placesStore, dbPutMedia } = window.__cardsHarness;
    const persons = personsStore.getState();
    const others = ['Jan Kowalski', 'Marek Zieliński', 'Ewa Lis', 'Piotr Wójcik', 'Ola Mazur', 'Igor Krawczyk'];
    others.forEach((name, i) => {
      const [firstName, lastName] = name.split(' ');
      persons.createPerson({ id: `p${i + 2}`, firstName, lastName, phones: i === 0 ? [{ number: '600-700-800' }] : [] });
    });
    persons.createPerson({
      id: 'p1',
      firstName: 'Anna',
      lastName: 'Nowak',
      family: 'Ballas',
      nationality: 'polska',
      photoImageId: 'img-anna',
      notes: 'Widziana pod bankiem dwa dni przed napadem. Jeździ czarnym SUV-em.',
      phones: [{ number: '555-123', label: 'dom' }, { number: '600 700 800' }],
      relations: others.map((_, i) => ({ personId: `p${i + 2}`, label: i === 0 ? 'brat' : '' })),
    });
    const places = placesStore.getState();
    places.createPlace({
      id: 'pl1', name: 'Bank Fleeca', category: 'biznes', photoImageId: 'img-bank',
      description: 'Oddział przy Vespucci. Kamera nad wejściem nie działa od tygodnia; strażnik zmienia się o 22:00 i wtedy drzwi stoją otwarte.',
      location: { basemap: 'main', point: { x: 150, y: -900 } },
    });
    places.createPlace({ id: 'pl2', name: 'Magazyn w dokach', category: 'teren', description: '' });
    const blob = new Blob([new Uint8Array([1, 2, 3])], { type: 'video/mp4' });
    const media = { caseId: 'c', mime: 'video/mp4', size: 3 * 1048576, createdAt: 1 };
    await dbPutMedia({ ...media, id: 'media-video', kind: 'video', name: 'monitoring.mp4', duration: 95, posterImageId: 'img-poster', blob });
    await dbPutMedia({ ...media, id: 'media-still', kind: 'video', name: 'stop.mp4', duration: 0, posterImageId: null, blob });
    await dbPutMedia({ ...media, id: 'media-audio', kind: 'audio', mime: 'audio/mpeg', name: 'rozmowa.mp3', duration: 61, posterImageId: null });
  });
}

/** Ten events of the case (two with cards) and one of another case. */
async function seedEvents(page, caseId) {
  await page.evaluate((caseId) => {
    const { caseEventsStore } = window.__cardsHarness;
    const events = caseEventsStore.getState();
    const at = (day, hours, minutes = 0) => new Date(2024, 2, day, hours, minutes).getTime();
    events.createEvent(caseId, {
      id: 'ev1', title: 'Napad na bank Fleeca', start: at(7, 9), end: at(7, 11, 30), placeId: 'pl1', personIds: ['p1', 'p2'],
      description: 'Trzech zamaskowanych sprawców wchodzi przez tylne wejście; jeden zostaje w samochodzie przed budynkiem.',
    });
    events.createEvent(caseId, {
      id: 'ev2', title: 'Przeładunek w dokach', start: at(7, 22), end: at(8, 2), placeId: 'pl2', personIds: ['p1', 'p2', 'p3', 'p4', 'p5', 'p6'],
      description: 'Ciężarówka bez tablic.',
    });
    for (let i = 3; i <= 9; i++) events.createEvent(caseId, { id: `ev${i}`, title: `Wydarzenie ${i}`, start: at(8 + i, 12), description: `Opis ${i}` });
    events.createEvent(caseId, { id: 'ev10', title: '', start: null, description: 'Bez daty' });
    events.createEvent('inna-sprawa', { id: 'ev-other', title: 'Cudze' });
  }, caseId);
}

const ALL_EVENT_FIELDS = ['when', 'place', 'persons', 'description', 'stamp'];

function recordBoard() {
  return [
    { id: 'person-photo', kind: 'person', personId: 'p1', display: 'photo', x: 30, y: 40, width: 200, height: 240, shown: ['stamp'] },
    { id: 'person-basic', kind: 'person', personId: 'p1', display: 'basic', x: 260, y: 40, width: 240, height: 300, shown: ['family', 'phone', 'stamp'] },
    { id: 'person-full', kind: 'person', personId: 'p1', display: 'full', x: 530, y: 40, width: 320, height: 420,
      shown: ['family', 'phone', 'nationality', 'relations', 'notes'] },
    { id: 'person-gone', kind: 'person', personId: 'nie-ma', display: 'basic', x: 880, y: 40, width: 240, height: 300 },
    { id: 'place-photo', kind: 'placeCard', placeId: 'pl1', display: 'photo', x: 1150, y: 40, width: 200, height: 220, shown: ['category', 'stamp'] },
    { id: 'place-both', kind: 'placeCard', placeId: 'pl1', display: 'basic', media: 'both', x: 1370, y: 40, width: 260, height: 200,
      shown: ['category', 'description'] },
    { id: 'place-map', kind: 'placeCard', placeId: 'pl2', display: 'basic', media: 'map', x: 1370, y: 290, width: 260, height: 200,
      shown: ['category', 'description', 'stamp'] },
    { id: 'place-gone', kind: 'placeCard', placeId: 'nie-ma', display: 'basic', x: 1150, y: 290, width: 200, height: 200 },
    { id: 'event-basic', kind: 'eventCard', eventId: 'ev1', display: 'basic', x: 30, y: 500, width: 260, height: 190, shown: ALL_EVENT_FIELDS },
    { id: 'event-full', kind: 'eventCard', eventId: 'ev2', display: 'full', x: 320, y: 500, width: 300, height: 260, shown: ALL_EVENT_FIELDS },
    { id: 'event-new', kind: 'eventCard', eventId: 'ev3', display: 'basic', x: 650, y: 500, width: 260, height: 190 },
    { id: 'event-gone', kind: 'eventCard', eventId: 'ev-other', display: 'basic', x: 940, y: 520, width: 260, height: 190 },
    { id: 'phone-two', kind: 'phone', number: '600 700 800', label: 'z billingu', x: 30, y: 800, width: 220, height: 130 },
    { id: 'phone-none', kind: 'phone', number: '+48 111 222 333', x: 30, y: 960, width: 220, height: 130 },
    { id: 'chronicle', kind: 'chronicleCard', title: 'Kronika napadu', filter: {}, includeTimelines: false, x: 280, y: 800, width: 320, height: 360 },
    { id: 'rec-video', kind: 'recording', mediaId: 'media-video', title: 'Monitoring z banku', x: 640, y: 760, width: 320, height: 240,
      moments: [{ t: 65, label: 'Wjazd' }, { t: 750, label: 'Strzały' }, { t: 800, label: 'Ucieczka' }, { t: 900, label: 'Koniec' }] },
    { id: 'rec-still', kind: 'recording', mediaId: 'media-still', title: 'Stopklatka', x: 640, y: 1030, width: 320, height: 240, moments: [] },
    { id: 'rec-audio', kind: 'recording', mediaId: 'media-audio', title: 'Rozmowa telefoniczna', x: 1000, y: 760, width: 320, height: 120, moments: [] },
    { id: 'rec-youtube', kind: 'recording', url: 'https://www.youtube.com/watch?v=abc123', title: 'YouTube abc123', eventId: 'ev1',
      x: 1000, y: 910, width: 320, height: 120, moments: [{ t: 12, label: 'Początek' }] },
    { id: 'rec-other', kind: 'recording', url: 'https://nagrania.example.org/film/7', title: 'Nagranie świadka', x: 1000, y: 1060, width: 320, height: 120, moments: [] },
  ];
}

/** Facts about the scene read in the page: nodes found with predicates, never `#id` selectors. */
function scene(page, read) {
  return page.evaluate(`(() => {
    const stage = window.__cardsHarness.stage();
    const element = (id) => stage.findOne((node) => node.hasName('board-element') && node.id() === id);
    const named = (node, name) => node.find((child) => child.hasName(name));
    const texts = (node, name) => named(node, name).map((child) => child.text());
    const allTexts = (node) => node.find((child) => child.getClassName() === 'Text').map((child) => child.text());
    return (${read})({ stage, element, named, texts, allTexts });
  })()`);
}

/**
 * Runs `run`(page, errors, board) on the harness with the registry, the events
 * and the board of every record card; `board` is what seedBoard answered.
 */
function withRecordBoard(theme, run) {
  return harness.withPage({ theme, viewport: VIEWPORT }, async (page, errors) => {
    await seedRegistry(page);
    const board = await seedBoard(page, recordBoard());
    await seedEvents(page, board.caseId);
    const elements = recordBoard().length;
    await waitForElements(page, elements);
    // Photos and the video poster decoded, recordings read, events found.
    await page.waitForFunction(() => {
      const stage = window.__cardsHarness.stage();
      const card = (id) => stage.findOne((node) => node.hasName('board-element') && node.id() === id);
      const drawn = (id) => card(id)?.findOne((node) => node.hasName('cover-image')) !== undefined;
      const meta = card('rec-audio')?.findOne((node) => node.hasName('recording-meta'));
      return drawn('person-photo') && drawn('place-photo') && drawn('rec-video') && meta !== undefined &&
        card('event-basic')?.findOne((node) => node.hasName('event-title')) !== undefined;
    });
    await page.evaluate(() => document.fonts.ready);
    await run(page, errors, board);
  });
}

for (const theme of ['pd', 'crime']) {
  const paper = theme === 'pd';
  describe(`record cards on the ${paper ? 'Papier' : 'Tablica'} theme`, () => {
    it('draws persons, places, events, phones, the chronicle and recordings in every display', () =>
      withRecordBoard(theme, async (page, errors) => {
        const facts = await scene(page, `({ stage, element, named, texts, allTexts }) => ({
          photoName: texts(element('person-photo'), 'person-name'),
          basicFields: texts(element('person-basic'), '${paper ? 'person-field' : 'person-info'}'),
          relationLines: named(element('person-full'), 'person-relations')[0].textArr.length,
          personGone: allTexts(element('person-gone')),
          stamps: ['person-photo', 'person-basic', 'place-photo', 'place-both', 'place-map', 'event-basic'].map((id) => named(element(id), 'stamp').length),
          placeTitles: ['place-photo', 'place-both', 'place-map'].map((id) => texts(element(id), 'place-title')[0]),
          placeCategory: texts(element('place-photo'), 'place-category'),
          placeDescription: texts(element('place-both'), 'place-description').map((t) => t.replace(/\\n/g, ' ')),
          mapAreas: ['place-photo', 'place-both', 'place-map'].map((id) => named(element(id), 'place-map-area').map((area) => area.getChildren().length)),
          noLocation: texts(element('place-map'), 'place-no-location'),
          placeGone: allTexts(element('place-gone')),
          eventBasic: ['event-date', 'event-time', 'event-title', 'event-place', 'event-persons', 'event-description', 'event-more']
            .map((name) => texts(element('event-basic'), name)),
          eventFullTime: texts(element('event-full'), 'event-time'),
          eventFullPersons: texts(element('event-full'), 'event-persons'),
          eventNew: ['event-date', 'event-title', 'event-description'].map((name) => texts(element('event-new'), name)),
          eventGone: allTexts(element('event-gone')),
          phones: ['phone-two', 'phone-none'].map((id) => named(element(id), 'phone-owners').map((node) => [node.text(), node.fill()])[0]),
          phoneLabel: texts(element('phone-two'), 'phone-label'),
          chronicleTitle: named(element('chronicle'), 'chronicle-title').map((node) => node.getAttr('text')),
          chronicleScroll: texts(element('chronicle'), 'chronicle-scroll'),
          chronicleRows: named(element('chronicle'), 'chronicle-row').map((row) => row.id()),
          chronicleAdd: named(element('chronicle'), 'chronicle-add').length,
          durations: ['rec-video', 'rec-still'].map((id) => named(element(id), 'recording-duration').length),
          videoMoments: texts(element('rec-video'), 'recording-moment'),
          videoMore: texts(element('rec-video'), 'recording-more'),
          audioMeta: texts(element('rec-audio'), 'recording-meta'),
          audioSign: named(element('rec-audio'), 'recording-sign')[0].fill(),
          audioCard: named(element('rec-audio'), 'recording-card')[0].fill(),
          youtubeSign: named(element('rec-youtube'), 'recording-sign').map((node) => node.fill()),
          youtubeEvent: named(element('rec-youtube'), 'recording-event').map((label) => label.getText().text()),
          otherSign: allTexts(element('rec-other')).includes('🔗'),
          otherMeta: texts(element('rec-other'), 'recording-meta'),
        })`);

        assert.deepEqual(facts.photoName, ['Anna Nowak']);
        if (paper) assert.deepEqual(facts.basicFields, ['Anna Nowak', 'Ballas', '555-123 (dom), 600 700 800']);
        else assert.deepEqual(facts.basicFields, ['rodzina: Ballas\ntel.: 555-123 (dom), 600 700 800']);
        // Six relations, room for four lines.
        assert.equal(facts.relationLines, 4);
        assert.deepEqual(facts.personGone, ['Brak osoby']);
        // Paper: "KARTOTEKA" on the basic person card, "MIEJSCE" on place cards; cork: no default person stamp.
        assert.deepEqual(facts.stamps, paper ? [0, 1, 1, 0, 1, 0] : [0, 0, 1, 0, 1, 0]);
        assert.deepEqual(facts.placeTitles, ['Bank Fleeca', 'Bank Fleeca', 'Magazyn w dokach']);
        assert.deepEqual(facts.placeCategory, paper ? ['🏪 Biznes'] : []);
        if (paper) {
          assert.equal(facts.placeDescription.length, 1);
          assert.match(facts.placeDescription[0], /^Oddział przy Vespucci\..*…$/);
        }
        // The located place: its mini map (one view) beside its photo; the other: "Brak lokalizacji".
        assert.deepEqual(facts.mapAreas, [[], [1], [2]]);
        assert.deepEqual(facts.noLocation, ['Brak lokalizacji']);
        assert.deepEqual(facts.placeGone, ['Brak miejsca']);

        if (paper) {
          assert.deepEqual(facts.eventBasic, [
            ['07.03.2024'], ['09:00–11:30'], ['Napad na bank Fleeca'], ['🏪 Bank Fleeca'], ['Anna Nowak, Jan Kowalski'], [], ['…'],
          ]);
        } else {
          assert.deepEqual(facts.eventBasic.slice(0, 5), [
            ['07.03.2024'], ['09:00–11:30'], ['Napad na bank Fleeca'], ['🏪 Bank Fleeca'], ['Anna Nowak, Jan Kowalski'],
          ]);
        }
        assert.deepEqual(facts.eventFullTime, ['22:00–08.03 02:00']);
        assert.deepEqual(facts.eventFullPersons, ['Anna Nowak, Jan Kowalski, Marek Zieliński, Ewa Lis +2']);
        // A new card shows its title and description, not its date.
        assert.deepEqual(facts.eventNew.map((list) => list.length), [0, 1, 1]);
        assert.deepEqual(facts.eventGone, ['Brak wydarzenia']);

        assert.deepEqual(facts.phones, [['Osoby: Anna Nowak, Jan Kowalski', '#2f6fb5'], ['Nieprzypisany', '#7b8794']]);
        assert.deepEqual(facts.phoneLabel, ['z billingu']);

        assert.deepEqual(facts.chronicleTitle, ['Kronika napadu']);
        // 10 events and the add row: 5 rows on a 360 high paper card, 4 in the larger handwriting of cork.
        const fit = paper ? 5 : 4;
        assert.deepEqual(facts.chronicleScroll, [`1–${fit} z 11`]);
        assert.deepEqual(
          facts.chronicleRows,
          ['ev1', 'ev2', 'ev3', 'ev4', 'ev5'].slice(0, fit).map((id) => `chronicle-row:chronicle:e:${id}`),
        );
        assert.equal(facts.chronicleAdd, 0);

        // A duration badge only for a video longer than 0.
        assert.deepEqual(facts.durations, [1, 0]);
        assert.deepEqual(facts.videoMoments, ['1:05 Wjazd', '12:30 Strzały', '13:20 Ucieczka']);
        assert.deepEqual(facts.videoMore, ['+1']);
        assert.deepEqual(facts.audioMeta, ['Brak pliku nagrania']);
        assert.equal(facts.audioSign, '#8d939a');
        assert.equal(facts.audioCard, paper ? '#e2e6ea' : '#a9a49e');
        assert.deepEqual(facts.youtubeSign, ['#e62117']);
        assert.deepEqual(facts.youtubeEvent, ['📅 07.03.2024 09:00']);
        assert.equal(facts.otherSign, true);
        assert.deepEqual(facts.otherMeta, ['nagrania.example.org']);

        await page.screenshot({ path: join(screenDir, `record-cards-${theme}.png`) });
        assert.deepEqual(errors.map(String), []);
      }));
  });
}

/**
 * The page point at the middle of the first node the predicate accepts, once
 * it is drawn. The stage is drawn at once, hit regions too, so that a click
 * right after a change lands on what the scene holds now, not on the picture
 * of the last animation frame.
 */
async function pointOf(page, predicateSource) {
  const handle = await page.waitForFunction(
    (source) => {
      const stage = window.__cardsHarness.stage();
      const node = stage?.findOne(new Function('node', `return (${source})(node);`));
      if (!node) return null;
      stage.draw();
      const rect = node.getClientRect();
      const box = stage.container().getBoundingClientRect();
      return { x: box.left + rect.x + rect.width / 2, y: box.top + rect.y + rect.height / 2 };
    },
    predicateSource,
  );
  return handle.jsonValue();
}

const rowNode = (key) => `(node) => node.hasName('chronicle-row') && node.id() === 'chronicle-row:chronicle:${key}'`;

async function chronicleState(page) {
  return scene(page, `({ element, named, texts }) => {
    const card = element('chronicle');
    return {
      scroll: texts(card, 'chronicle-scroll'),
      rows: named(card, 'chronicle-row').map((row) => row.id().split(':').slice(2).join(':')),
      fills: Object.fromEntries(named(card, 'chronicle-row').map((row) => [row.id().split(':').pop(), row.findOne('Rect').fill()])),
      add: named(card, 'chronicle-add').length,
      more: texts(card, 'chronicle-more'),
      scale: window.__cardsHarness.workspaceStore.getState().boards[window.__cardsHarness.workspaceStore.getState().activeBoardId].viewport.scale,
    };
  }`);
}

async function waitForScroll(page, text) {
  await page.waitForFunction(
    (expected) => {
      const stage = window.__cardsHarness.stage();
      const node = stage.findOne((n) => n.hasName('chronicle-scroll'));
      return (node?.text() ?? null) === expected;
    },
    text,
  );
}

describe('the chronicle card', () => {
  it('scrolls under the wheel without zooming the board, stops at the last row and shows the export look', () =>
    withRecordBoard('pd', async (page, errors) => {
      const zebra = 'rgba(31,58,95,0.05)';
      const clear = 'rgba(0,0,0,0)';
      let state = await chronicleState(page);
      assert.deepEqual(state.fills, { ev1: clear, ev2: zebra, ev3: clear, ev4: zebra, ev5: clear });

      const over = await pointOf(page, rowNode('e:ev3'));
      await page.mouse.move(over.x, over.y);
      await page.mouse.wheel(0, 100);
      await waitForScroll(page, '3–7 z 11');
      state = await chronicleState(page);
      assert.deepEqual(state.rows, ['e:ev3', 'e:ev4', 'e:ev5', 'e:ev6', 'e:ev7']);
      // The stripes follow the row, not its place on the card.
      assert.equal(state.fills.ev4, zebra);
      assert.equal(state.fills.ev3, clear);
      assert.equal(state.scale, 1);

      for (let i = 0; i < 4; i++) await page.mouse.wheel(0, 240);
      await waitForScroll(page, '7–11 z 11');
      state = await chronicleState(page);
      assert.deepEqual(state.rows, ['e:ev7', 'e:ev8', 'e:ev9', 'e:ev10']);
      assert.equal(state.add, 1);
      assert.equal(state.scale, 1);

      // Beside the card the wheel zooms the board.
      await page.mouse.move(40, 1380);
      await page.mouse.wheel(0, -100);
      await page.waitForFunction(() => {
        const ws = window.__cardsHarness.workspaceStore.getState();
        return ws.boards[ws.activeBoardId].viewport.scale > 1;
      });
      await page.evaluate(() => {
        const ws = window.__cardsHarness.workspaceStore.getState();
        ws.setViewport({ x: 0, y: 0, scale: 1 });
      });

      await page.evaluate(() => {
        window.__exportOff = window.__cardsHarness.registerDocStore('pngExport', { active: true });
      });
      await page.waitForFunction(() => window.__cardsHarness.stage().findOne((n) => n.hasName('chronicle-more')) !== undefined);
      state = await chronicleState(page);
      assert.deepEqual(state.rows, ['e:ev1', 'e:ev2', 'e:ev3', 'e:ev4']);
      assert.deepEqual(state.more, ['+6 więcej']);
      assert.deepEqual(state.scroll, []);
      assert.equal(state.add, 0);
      await page.screenshot({ path: join(screenDir, 'chronicle-export-pd.png'), clip: { x: 270, y: 790, width: 340, height: 380 } });

      await page.evaluate(() => window.__exportOff());
      // Back on the board the stored offset returns.
      await waitForScroll(page, '7–11 z 11');
      assert.deepEqual(errors.map(String), []);
    }));

  it('adds an event from the add row, selects rows, edits a description and opens what a row shows', () =>
    withRecordBoard('pd', async (page, errors, { caseId }) => {
      const eventsOfCase = () =>
        page.evaluate((id) => Object.values(window.__cardsHarness.caseEventsStore.getState().events).filter((e) => e.caseId === id).length, caseId);

      // The add row shows once the card is scrolled to its end.
      await page.evaluate(() => window.__cardsHarness.chronicleScrollStore.setState({ chronicle: 6 }));
      const add = await pointOf(page, `(node) => node.hasName('chronicle-add')`);
      await page.mouse.click(add.x, add.y);
      await page.waitForFunction(() => window.__cardsHarness.eventEditorStore.getState().openId !== null);
      assert.equal(await eventsOfCase(), 11);
      const opened = await page.evaluate(() => {
        const { eventEditorStore, caseEventsStore } = window.__cardsHarness;
        const { openId, fresh } = eventEditorStore.getState();
        return { caseId: caseEventsStore.getState().events[openId].caseId, fresh };
      });
      assert.deepEqual(opened, { caseId, fresh: {} });
      await page.evaluate(() => window.__cardsHarness.eventEditorStore.setState({ openId: null, fresh: null }));

      await page.evaluate(() => window.__cardsHarness.chronicleScrollStore.setState({ chronicle: 0 }));
      await waitForScroll(page, '1–5 z 12');
      const first = await pointOf(page, rowNode('e:ev1'));
      const second = await pointOf(page, rowNode('e:ev2'));
      await page.mouse.click(first.x, first.y);
      await page.keyboard.down('Control');
      await page.mouse.click(second.x, second.y);
      await page.keyboard.up('Control');
      const selection = () => page.evaluate(() => window.__cardsHarness.chronicleRowSelectionStore.getState().chronicle);
      assert.deepEqual(await selection(), ['e:ev1', 'e:ev2']);
      assert.equal((await chronicleState(page)).fills.ev1, 'rgba(47,111,181,0.22)');

      // A double click on the description cell opens its editor over that cell.
      const description = await pointOf(page, `(node) => node.id() === 'chronicle-desc:chronicle:e:ev2'`);
      await doubleClick(page, description.x, description.y);
      const edit = await page.evaluate(() => window.__cardsHarness.chronicleEditStore.getState().edit);
      assert.equal(edit.eventId, 'ev2');
      assert.equal(edit.initial, 'Ciężarówka bez tablic.');
      assert.equal(edit.fontSize, 11);
      assert.equal(edit.fontFamily, 'Courier Prime');

      // Elsewhere on a row whose event has a card: that card is selected and centred.
      const when = await pointOf(page, `(node) => node.hasName('chronicle-cell-when') && node.getParent().id() === 'chronicle-row:chronicle:e:ev1'`);
      const before = await page.evaluate(() => {
        const ws = window.__cardsHarness.workspaceStore.getState();
        return ws.boards[ws.activeBoardId].viewport;
      });
      await doubleClick(page, when.x, when.y);
      const jump = await page.evaluate((previous) => {
        const { workspaceStore, centerViewOn } = window.__cardsHarness;
        const ws = workspaceStore.getState();
        const { viewport, elements } = ws.boards[ws.activeBoardId];
        const card = elements.find((el) => el.id === 'event-basic');
        const centre = { x: card.x + card.width / 2, y: card.y + card.height / 2 };
        return { selection: ws.selection, viewport, expected: centerViewOn(previous, centre) };
      }, before);
      assert.deepEqual(jump.selection, ['event-basic']);
      // The view keeps its scale and puts the card's middle where the board centres what it shows.
      assert.deepEqual(jump.viewport, jump.expected);
      assert.notDeepEqual(jump.viewport, before);

      // A row whose event has no card opens the event's dialog.
      await page.evaluate(() => window.__cardsHarness.workspaceStore.getState().setViewport({ x: 0, y: 0, scale: 1 }));
      const fourth = await pointOf(page, rowNode('e:ev4'));
      await doubleClick(page, fourth.x, fourth.y);
      assert.equal(await page.evaluate(() => window.__cardsHarness.eventEditorStore.getState().openId), 'ev4');

      assert.deepEqual(errors.map(String), []);
    }));
});
