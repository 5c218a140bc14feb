// Fixtures of the record schema tests: one valid record of every kind and a
// valid manifest holding them, built fresh on every call.

export type Json = null | boolean | number | string | Json[] | { [key: string]: Json };
export type JsonObject = { [key: string]: Json };

const annotation = { note: 'notatka', mentions: ['p1'], places: ['pl1'] };

function card(kind: string, fields: JsonObject): JsonObject {
  return { id: `e-${kind}`, kind, x: 10, y: 20, width: 200, height: 100, rotation: 0, z: 1, ...fields };
}

export function validElements(): JsonObject[] {
  return [
    card('note', { text: 'Tekst', font: 'caveat', color: '#fff6a8', ...annotation, anchors: ['n', 's'] }),
    card('heading', { text: 'NAGŁÓWEK', font: 'patrick-hand', size: 48 }),
    card('photo', { imageId: 'img1', caption: 'Podpis', stamp: { text: 'TAJNE', color: 'blue' } }),
    card('boardLink', { boardId: 'b2' }),
    card('person', { personId: 'p1', display: 'full' }),
    card('placeCard', { placeId: 'pl1', display: 'photo', media: 'map', mapZoom: 3, mapStyle: 'atlas' }),
    card('mapWindow', { mapId: 'm1', view: { center: { x: 1, y: 2 }, zoom: 2 } }),
    card('timelineWindow', { timelineId: 't1', range: { start: 0, end: 3600000 } }),
    card('phone', { number: '555-123', label: 'Komórka' }),
    card('eventCard', { eventId: 'ev1', display: 'full' }),
    card('chronicleCard', { title: 'Kronika', filter: { personId: 'p1', from: 0 }, includeTimelines: true }),
    card('recording', {
      url: 'https://youtu.be/abc',
      title: 'YouTube abc',
      moments: [{ t: 5, label: 'Strzał' }],
    }),
    { id: 'e-connection', kind: 'connection', z: 2, fromId: 'e-note', toId: 'e-photo', color: '#c0392b', label: '', width: 2 },
  ];
}

export function validBoard(): JsonObject {
  return {
    id: 'b1',
    caseId: 'c1',
    parentBoardId: null,
    name: 'Tablica',
    elements: validElements(),
    viewport: { x: 0, y: 0, scale: 1 },
    createdAt: 1,
    updatedAt: 2,
  };
}

export function validCase(): JsonObject {
  return { id: 'c1', name: 'Sprawa', description: '', status: 'active', createdAt: 1, updatedAt: 2 };
}

export function validPerson(): JsonObject {
  return {
    id: 'p1',
    firstName: 'Jan',
    lastName: 'Kowalski',
    family: '',
    nationality: '',
    photoImageId: null,
    relations: [{ personId: 'p2', label: 'brat' }],
    notes: '',
    phones: [{ number: '555-123' }],
    createdAt: 1,
    updatedAt: 2,
  };
}

export function validPlace(): JsonObject {
  return {
    id: 'pl1',
    name: 'Dom',
    category: 'dom',
    description: '',
    notes: '',
    photoImageId: null,
    location: { basemap: 'main', point: { x: 10, y: 20 } },
    createdAt: 1,
    updatedAt: 2,
  };
}

export function validShapes(): JsonObject[] {
  const points = [{ x: 0, y: 0 }, { x: 10, y: 0 }, { x: 10, y: 10 }];
  return [
    { id: 'sh-freehand', kind: 'freehand', color: '#ff0000', points, width: 3 },
    { id: 'sh-line', kind: 'line', color: '#ff0000', points, width: 3, arrow: true },
    { id: 'sh-area', kind: 'area', color: '#ff0000', points, opacity: 0.3 },
    { id: 'sh-marker', kind: 'marker', color: '#ff0000', point: { x: 1, y: 1 }, label: 'Tu', icon: 'car', size: 1 },
    { id: 'sh-text', kind: 'text', color: '#000000', point: { x: 2, y: 2 }, text: 'Napis', size: 16, ...annotation },
  ];
}

export function validMap(): JsonObject {
  return {
    id: 'm1',
    caseId: 'c1',
    name: 'Mapa',
    style: 'atlas',
    basemap: 'main',
    bts: { visible: ['s1'], colors: { s1: '#AABBCC' } },
    showPlaces: true,
    shapes: validShapes(),
    view: { center: { x: 0, y: 0 }, zoom: 1 },
    createdAt: 1,
    updatedAt: 2,
  };
}

export function validStation(): JsonObject {
  return { id: 's1', name: 'BTS', center: { x: 0, y: 0 }, radius: 400, color: '#4aa3ff' };
}

export function validItem(): JsonObject {
  return {
    id: 'i1',
    start: 1000,
    end: 2000,
    title: 'Zdarzenie',
    description: '',
    category: 'Ogólne',
    color: '#95a5a6',
    imageId: null,
    sourceEventId: 'ev1',
  };
}

export function validTimeline(): JsonObject {
  return {
    id: 't1',
    caseId: 'c1',
    name: 'Oś czasu',
    categories: [{ name: 'Ogólne', color: '#95a5a6' }],
    events: [validItem()],
    view: { start: 0, end: 86400000 },
    createdAt: 1,
    updatedAt: 2,
  };
}

export function validEvent(): JsonObject {
  return {
    id: 'ev1',
    caseId: 'c1',
    title: 'Spotkanie',
    start: 1000,
    end: 2000,
    placeId: 'pl1',
    personIds: ['p1'],
    description: '',
    notes: '',
    photoImageId: null,
    createdAt: 1,
    updatedAt: 2,
  };
}

export function validLink(): JsonObject {
  return {
    id: 'l1',
    caseId: 'c1',
    a: { type: 'boardElement', docId: 'b1', itemId: 'e-note' },
    b: { type: 'mapShape', docId: 'm1', itemId: 'sh-marker' },
    note: '',
    createdAt: 1,
  };
}

export function validImage(): JsonObject {
  return { id: 'img1', caseId: 'c1', mime: 'image/png', width: 10, height: 10, name: 'a.png', file: 'images/img1.png' };
}

export function validMedia(): JsonObject {
  return {
    id: 'md1',
    caseId: 'c1',
    kind: 'audio',
    mime: 'audio/mpeg',
    name: 'a.mp3',
    size: 10,
    duration: 1.5,
    posterImageId: null,
    createdAt: 1,
    file: 'media/md1.mp3',
  };
}

export function validManifest(): JsonObject {
  return {
    format: 'quovrant',
    version: 1,
    exportedAt: '2024-05-01T10:00:00.000Z',
    scope: 'case',
    data: {
      cases: [validCase()],
      boards: [validBoard()],
      persons: [validPerson()],
      maps: [validMap()],
      timelines: [validTimeline()],
      links: [validLink()],
      places: [validPlace()],
      events: [validEvent()],
      btsStations: [validStation()],
      images: [validImage()],
      media: [validMedia()],
    },
  };
}

/** A copy of the value with the value at the path replaced; `undefined` removes the key. */
export function withValue(value: Json, path: readonly (string | number)[], replacement: Json | undefined): Json {
  if (path.length === 0) return replacement as Json;
  const [head, ...rest] = path;
  if (Array.isArray(value)) {
    const copy = [...value];
    copy[head as number] = withValue(copy[head as number], rest, replacement);
    return copy;
  }
  const record = value as JsonObject;
  if (rest.length === 0 && replacement === undefined) {
    const { [head as string]: _gone, ...kept } = record;
    return kept;
  }
  return { ...record, [head]: withValue(record[head as string], rest, replacement) };
}

/** The value at the path, or undefined. */
export function valueAt(value: unknown, path: readonly (string | number)[]): unknown {
  let current = value;
  for (const key of path) {
    if (typeof current !== 'object' || current === null || !Object.prototype.hasOwnProperty.call(current, key)) {
      return undefined;
    }
    current = (current as Record<string | number, unknown>)[key];
  }
  return current;
}
