// A large board for the board benchmarks and for comparing the canvas's
// pictures before and after a change: notes, photos on a few shared images
// and person and place cards in a grid of 300 × 300 cells, threads between
// neighbours and across rows (every fifth translucent, every seventh
// labelled), all seeded on the board harness.

export const COLUMNS = 100;
export const CELL = 300;
const IMAGES = 4;
const PERSONS = 24;
const PLACES = 12;

/** The elements of a board of `cards` cards and `threads` threads. */
export function largeBoardElements(cards, threads, theme = 'pd') {
  const elements = [];
  const ids = [];
  for (let i = 0; i < cards; i += 1) {
    const x = (i % COLUMNS) * CELL;
    const y = Math.floor(i / COLUMNS) * CELL;
    const kind = i % 10;
    let element;
    if (kind < 6) {
      element = {
        id: `n${i}`, kind: 'note', x, y, width: 220, height: 160, font: theme === 'pd' ? 'patrick-hand' : 'caveat',
        color: i % 3 === 0 ? '#fff9c4' : '#c8e6c9', text: `Notatka ${i}: świadek widział samochód pod bankiem.`,
        note: i % 8 === 0 ? 'Sprawdzić monitoring.' : undefined,
      };
    } else if (kind < 8) {
      element = { id: `f${i}`, kind: 'photo', x, y, width: 240, height: 180, imageId: `img-${i % IMAGES}`, caption: 'Miejsce zdarzenia' };
    } else if (kind === 8) {
      element = { id: `o${i}`, kind: 'person', x, y, width: 200, height: 240, personId: `person-${i % PERSONS}`, display: 'photo' };
    } else {
      element = { id: `m${i}`, kind: 'placeCard', x, y, width: 260, height: 200, placeId: `place-${i % PLACES}`, display: 'basic' };
    }
    elements.push({ rotation: 0, z: i, ...element });
    ids.push(element.id);
  }
  const reach = [1, COLUMNS, COLUMNS + 1, 3, 2 * COLUMNS - 1, 7];
  for (let t = 0; t < threads && cards > 1; t += 1) {
    const from = (t * 37) % cards;
    const to = (from + reach[t % reach.length]) % cards;
    elements.push({
      id: `t${t}`, kind: 'connection', fromId: ids[from], toId: ids[to], color: '#c0392b', z: cards + t,
      label: t % 7 === 0 ? 'trop' : '', ...(t % 5 === 0 ? { layer: 'translucent' } : {}),
    });
  }
  return elements;
}

/** Stores the shared images and the persons and places the record cards show. */
export async function seedLargeBoardRecords(page) {
  await page.evaluate(
    async ({ images, persons, places }) => {
      const { dbPutImage, personsStore, placesStore } = window.__boardHarness;
      const colours = [['#2255aa', '#ee8822'], ['#226633', '#ddcc44'], ['#772244', '#88ccee'], ['#444444', '#ee4444']];
      for (let i = 0; i < images; i += 1) {
        const canvas = new OffscreenCanvas(320, 240);
        const ctx = canvas.getContext('2d');
        ctx.fillStyle = colours[i % colours.length][0];
        ctx.fillRect(0, 0, 320, 240);
        ctx.fillStyle = colours[i % colours.length][1];
        ctx.fillRect(80, 60, 160, 120);
        const blob = await canvas.convertToBlob({ type: 'image/png' });
        await dbPutImage({ id: `img-${i}`, caseId: null, blob, mime: 'image/png', width: 320, height: 240, name: `zdjecie-${i}.png`, createdAt: Date.now() });
      }
      for (let i = 0; i < persons; i += 1) {
        personsStore.getState().createPerson({
          id: `person-${i}`, firstName: ['Anna', 'Jan', 'Ewa', 'Marek'][i % 4], lastName: `Nowak ${i}`,
          ...(i % 2 === 0 ? { photoImageId: `img-${i % images}` } : {}),
        });
      }
      for (let i = 0; i < places; i += 1) {
        placesStore.getState().createPlace({
          id: `place-${i}`, name: `Bank ${i}`, category: 'biznes', description: 'Oddział przy Vespucci.',
          ...(i % 3 === 0 ? { photoImageId: `img-${i % images}` } : {}),
        });
      }
    },
    { images: IMAGES, persons: PERSONS, places: PLACES },
  );
}

/**
 * Makes a case with a board of those elements at that view, without opening
 * it, and waits until it is written (opening a board writes nothing, so its
 * first write must not fall into the opening); returns its id.
 */
export async function createLargeBoard(page, elements, viewport) {
  return page.evaluate(
    async ({ list, view }) => {
      const { workspaceStore } = window.__boardHarness;
      const ws = workspaceStore.getState();
      const caseId = ws.createCase('Duża sprawa');
      const boardId = ws.createBoard(caseId, 'Duża tablica');
      workspaceStore.getState().changeBoard((board) => ({ ...board, elements: list, viewport: view }), { boardId, record: false });
      await workspaceStore.getState().flushSaves();
      return boardId;
    },
    { list: elements, view: viewport },
  );
}
