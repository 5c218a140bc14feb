// A storage folder of 10,000 records with 500 images, built the same way on
// every run: 20 cases with boards, maps, timelines, events, links, images and
// recordings, and a registry of persons and places.
import type { Board, BoardElement, Case } from '../../web/model/boardRecords';
import type { CaseEvent, ImageRecord, Link, MapDocument, MediaRecord, Person, Place, Timeline } from '../../web/model/registryRecords';
import { defaultCaseDir, type CaseDirs } from '../../web/desktop/caseFolders';
import { emptyFolderTables, type FolderTables } from '../../web/desktop/folderTables';

export const CASES = 20;
export const IMAGES = 500;
export const IMAGE_BYTES = 100 * 1024;
const PER_CASE = { boards: 10, maps: 5, timelines: 5, events: 150, links: 100, images: IMAGES / CASES, media: 5 };
const PERSONS = 2000;
const SETTINGS = 10;
export const RECORDS = 10000;

const T0 = Date.UTC(2025, 0, 1);

/** A UUID-shaped id that is the same on every run. */
function uuid(kind: number, index: number): string {
  const hex = (value: number, width: number) => value.toString(16).padStart(width, '0');
  return `${hex(kind, 8)}-${hex(index >>> 16, 4)}-4${hex(index & 0xfff, 3)}-8000-${hex(index * 2654435761 >>> 0, 12)}`;
}

const text = (words: number, seed: number) =>
  Array.from({ length: words }, (_, i) => ['świadek', 'samochód', 'telefon', 'spotkanie', 'noc', 'dom', 'łódź', 'port'][(seed + i * 7) % 8]).join(' ');

function boardElements(seed: number): BoardElement[] {
  const elements: BoardElement[] = [];
  for (let i = 0; i < 28; i += 1) {
    elements.push({
      id: uuid(100, seed * 100 + i),
      kind: 'note',
      x: (i % 7) * 260,
      y: Math.floor(i / 7) * 200,
      width: 220,
      height: 160,
      rotation: 0,
      z: i,
      text: text(20, seed + i),
      font: 'caveat',
      color: '#fff6a8',
    } as BoardElement);
  }
  elements.push({ id: uuid(101, seed), kind: 'connection', z: 40, fromId: elements[0].id, toId: elements[1].id, color: '#c0392b', label: '', width: 2 } as BoardElement);
  elements.push({ id: uuid(102, seed), kind: 'connection', z: 41, fromId: elements[2].id, toId: elements[3].id, color: '#c0392b', label: '', width: 2 } as BoardElement);
  return elements;
}

/** Image bytes that differ between images. */
export function imageBytes(index: number): Uint8Array {
  const bytes = new Uint8Array(IMAGE_BYTES);
  let x = index * 2654435761 + 1;
  for (let i = 0; i < bytes.length; i += 1) {
    x = (x * 1103515245 + 12345) >>> 0;
    bytes[i] = x >>> 24;
  }
  return bytes;
}

export interface GeneratedFolder {
  tables: FolderTables;
  caseDirs: CaseDirs;
  /** Bytes of each image by id; records carry them as blobs too. */
  imageIndex: Map<string, number>;
}

export function generateFolder(): GeneratedFolder {
  const tables = emptyFolderTables();
  const caseDirs: CaseDirs = new Map();
  const imageIndex = new Map<string, number>();
  let images = 0;
  for (let c = 0; c < CASES; c += 1) {
    const caseRecord: Case = { id: uuid(1, c), name: `Sprawa ${c + 1}: ${text(3, c)}`, description: text(30, c), createdAt: T0, updatedAt: T0 };
    tables.cases.push(caseRecord);
    caseDirs.set(caseRecord.id, defaultCaseDir(caseRecord));
    const caseId = caseRecord.id;
    for (let i = 0; i < PER_CASE.boards; i += 1) {
      const board: Board = { id: uuid(2, c * 100 + i), caseId, parentBoardId: null, name: `Tablica ${i}`, elements: boardElements(c * 100 + i), viewport: { x: 0, y: 0, scale: 1 }, createdAt: T0, updatedAt: T0 };
      tables.boards.push(board);
    }
    for (let i = 0; i < PER_CASE.maps; i += 1) {
      const map: MapDocument = {
        id: uuid(3, c * 100 + i),
        caseId,
        name: `Mapa ${i}`,
        basemap: 'main',
        style: '',
        bts: { visible: 'none' },
        showPlaces: true,
        placeIds: [uuid(9, (c * 100 + i) % 1900)],
        shapes: Array.from({ length: 20 }, (_, s) => ({
          id: uuid(30, (c * 100 + i) * 100 + s),
          kind: 'line' as const,
          color: '#ff0000',
          points: [{ x: s * 10, y: s * 10 }, { x: s * 10 + 50, y: s * 10 + 20 }],
          width: 3,
          arrow: false,
        })),
        view: { center: { x: 250, y: 2000 }, zoom: 0 },
        createdAt: T0,
        updatedAt: T0,
      };
      tables.maps.push(map);
    }
    for (let i = 0; i < PER_CASE.timelines; i += 1) {
      const timeline: Timeline = {
        id: uuid(4, c * 100 + i),
        caseId,
        name: `Oś ${i}`,
        categories: [{ name: 'Inne', color: '#95a5a6' }],
        events: Array.from({ length: 20 }, (_, k) => ({
          id: uuid(40, (c * 100 + i) * 100 + k),
          start: T0 + k * 3600000,
          end: null,
          title: text(4, k),
          description: text(12, k),
          category: 'Inne',
          color: '#95a5a6',
          imageId: null,
        })),
        view: { start: T0, end: T0 + 86400000 },
        createdAt: T0,
        updatedAt: T0,
      };
      tables.timelines.push(timeline);
    }
    for (let i = 0; i < PER_CASE.events; i += 1) {
      const event: CaseEvent = {
        id: uuid(5, c * 1000 + i),
        caseId,
        title: text(4, i),
        start: T0 + i * 60000,
        end: null,
        placeId: uuid(9, (c * 1000 + i) % 1900),
        personIds: [uuid(8, (c * 1000 + i) % PERSONS)],
        description: text(25, i),
        notes: '',
        photoImageId: null,
        createdAt: T0,
        updatedAt: T0,
      };
      tables.events.push(event);
    }
    for (let i = 0; i < PER_CASE.links; i += 1) {
      const link: Link = {
        id: uuid(6, c * 1000 + i),
        caseId,
        a: { type: 'boardElement', docId: uuid(2, c * 100), itemId: uuid(100, c * 100 * 100 + (i % 28)) },
        b: { type: 'timelineEvent', docId: uuid(4, c * 100), itemId: uuid(40, c * 100 * 100 + (i % 20)) },
        note: '',
        createdAt: T0,
      };
      tables.links.push(link);
    }
    for (let i = 0; i < PER_CASE.images; i += 1) {
      const id = uuid(7, images);
      imageIndex.set(id, images);
      const image: ImageRecord = { id, caseId, blob: new Blob([imageBytes(images) as Uint8Array<ArrayBuffer>], { type: 'image/jpeg' }), mime: 'image/jpeg', width: 1600, height: 1200, name: `zdjecie-${images}.jpg`, createdAt: T0 };
      tables.images.push(image);
      images += 1;
    }
    for (let i = 0; i < PER_CASE.media; i += 1) {
      const media: MediaRecord = { id: uuid(10, c * 100 + i), caseId, kind: 'audio', mime: 'audio/mpeg', name: `nagranie-${i}.mp3`, size: 1024, duration: 60, posterImageId: null, createdAt: T0 };
      tables.media.push(media);
    }
  }
  for (let i = 0; i < PERSONS; i += 1) {
    const person: Person = { id: uuid(8, i), firstName: `Jan${i}`, lastName: 'Kowalski', family: '', nationality: '', photoImageId: null, relations: [], notes: text(15, i), createdAt: T0, updatedAt: T0 };
    tables.persons.push(person);
  }
  for (let i = 0; i < SETTINGS; i += 1) tables.settings.push({ key: `ustawienie-${i}`, value: { n: i, text: text(5, i) } });
  const counted = Object.values(tables).reduce((sum, list) => sum + list.length, 0);
  for (let i = 0; counted + i < RECORDS; i += 1) {
    const place: Place = {
      id: uuid(9, i),
      name: `Miejsce ${i}`,
      category: 'inne',
      description: text(10, i),
      notes: '',
      photoImageId: null,
      location: { basemap: 'main', point: { x: (i % 100) * 40, y: Math.floor(i / 100) * 40 } },
      createdAt: T0,
      updatedAt: T0,
    };
    tables.places.push(place);
  }
  return { tables, caseDirs, imageIndex };
}
