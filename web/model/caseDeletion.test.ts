import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Board, BoardElement } from './boardRecords';
import { dbDeleteCase } from './caseDeletion';
import { newPhoto, newRecording } from './elementFactories';
import { db } from './localDatabase';
import { newBoard, newCase, newCaseEvent, newMap, newPerson, newPlace, newTimeline, newTimelineItem } from './recordFactories';
import type { ImageRecord, MediaRecord } from './registryRecords';

const image = (id: string, caseId: string | null): ImageRecord =>
  ({ id, caseId, mime: 'image/png', width: 1, height: 1, name: `${id}.png`, createdAt: 1 }) as ImageRecord;

const media = (id: string, caseId: string, posterImageId: string | null = null): MediaRecord => ({
  id,
  caseId,
  kind: 'video',
  mime: 'video/mp4',
  name: `${id}.mp4`,
  size: 1,
  duration: 1,
  posterImageId,
  createdAt: 1,
});

const boardWith = (caseId: string, elements: BoardElement[], id?: string): Board => ({
  ...newBoard(caseId, 'Tablica'),
  ...(id ? { id } : {}),
  elements,
});

const photo = (imageId: string) => newPhoto({ x: 0, y: 0 }, imageId, 10, 10);
const recording = (mediaId: string) => newRecording({ x: 0, y: 0 }, { mediaId, kind: 'video', title: '' });

async function fill() {
  const doomed = { ...newCase('Usuwana'), id: 'C' };
  const other = { ...newCase('Inna'), id: 'D' };
  const third = { ...newCase('Trzecia'), id: 'E' };
  await db.cases.bulkPut([doomed, other, third]);
  await db.images.bulkPut([
    image('onOtherBoard', 'C'),
    image('personPhoto', 'C'),
    image('placePhoto', 'C'),
    image('unused', 'C'),
    image('onOtherTimeline', 'C'),
    image('onOtherEvent', 'C'),
    image('poster', 'C'),
    image('ownOfD', 'D'),
  ]);
  await db.media.bulkPut([media('claimed', 'C', 'poster'), media('orphan', 'C'), media('ofD', 'D')]);
  await db.boards.bulkPut([
    boardWith('C', [photo('unused'), photo('onOtherBoard'), recording('orphan')], 'bC'),
    // Key order decides which case claims a shared file: 'bD' comes before 'bE'.
    boardWith('D', [photo('onOtherBoard'), recording('claimed')], 'bD'),
    boardWith('E', [photo('onOtherBoard'), recording('claimed')], 'bE'),
  ]);
  const timeline = { ...newTimeline('D'), events: [{ ...newTimelineItem(0, 'Inne'), imageId: 'onOtherTimeline' }] };
  await db.timelines.bulkPut([timeline, newTimeline('C')]);
  await db.events.bulkPut([newCaseEvent('D', { photoImageId: 'onOtherEvent' }), newCaseEvent('C', { photoImageId: 'unused' })]);
  await db.persons.put(newPerson({ photoImageId: 'personPhoto' }));
  await db.places.put(newPlace({ photoImageId: 'placePhoto' }));
  await db.maps.bulkPut([newMap('C'), newMap('D')]);
  await db.links.bulkPut([
    { id: 'lC', caseId: 'C', a: { type: 'boardElement', docId: 'bC', itemId: 'x' }, b: { type: 'mapShape', docId: 'm', itemId: 'y' }, note: '', createdAt: 1 },
    { id: 'lD', caseId: 'D', a: { type: 'boardElement', docId: 'bD', itemId: 'x' }, b: { type: 'mapShape', docId: 'm', itemId: 'y' }, note: '', createdAt: 1 },
  ]);
}

beforeEach(async () => {
  await db.open();
  await Promise.all(db.tables.map((table) => table.clear()));
  await fill();
});

afterEach(() => {
  vi.restoreAllMocks();
});

describe('dbDeleteCase', () => {
  it('deletes what only the case used and hands shared files to the cases that use them', async () => {
    const result = await dbDeleteCase('C');
    expect(result).toEqual({ images: ['unused'], media: ['orphan'] });

    const images = Object.fromEntries((await db.images.toArray()).map((record) => [record.id, record.caseId]));
    expect(images).toEqual({
      onOtherBoard: 'D',
      onOtherTimeline: 'D',
      onOtherEvent: 'D',
      poster: 'D',
      personPhoto: null,
      placePhoto: null,
      ownOfD: 'D',
    });
    const mediaCases = Object.fromEntries((await db.media.toArray()).map((record) => [record.id, record.caseId]));
    expect(mediaCases).toEqual({ claimed: 'D', ofD: 'D' });

    expect((await db.cases.toArray()).map((record) => record.id).sort()).toEqual(['D', 'E']);
    for (const table of [db.boards, db.maps, db.timelines, db.links, db.events]) {
      expect(await table.where('caseId').equals('C').count()).toBe(0);
      expect(await table.where('caseId').equals('D').count()).toBeGreaterThan(0);
    }
    // The rest of a moved record stays as it was.
    expect(await db.media.get('claimed')).toMatchObject({ name: 'claimed.mp4', posterImageId: 'poster' });
  });

  it('leaves other cases untouched when the case has no images or recordings', async () => {
    await db.cases.put({ ...newCase('Pusta'), id: 'F' });
    await db.boards.put(boardWith('F', [], 'bF'));
    expect(await dbDeleteCase('F')).toEqual({ images: [], media: [] });
    expect(await db.boards.get('bF')).toBeUndefined();
    expect(await db.images.count()).toBe(8);
    expect(await db.cases.count()).toBe(3);
  });

  it('applies nothing when a step of the transaction fails', async () => {
    vi.spyOn(db.cases, 'delete').mockImplementation(() => Promise.reject(new Error('awaria')) as never);
    await expect(dbDeleteCase('C')).rejects.toThrow('awaria');
    vi.restoreAllMocks();
    expect(await db.images.get('unused')).toBeDefined();
    expect(await db.images.get('onOtherBoard')).toMatchObject({ caseId: 'C' });
    expect(await db.boards.get('bC')).toBeDefined();
    expect(await db.media.get('orphan')).toBeDefined();
  });
});
