import { describe, expect, it } from 'vitest';
import type { ImageRecord } from '../model/registryRecords';
import { newestFirst, withoutPosters } from './libraryOrder';

const image = (id: string, createdAt?: number) => ({ id, createdAt }) as ImageRecord;

describe('withoutPosters', () => {
  it('drops only the images that are some recording poster', () => {
    const images = [image('a'), image('poster'), image('b')];
    const kept = withoutPosters(images, [{ posterImageId: 'poster' }, { posterImageId: null }, { posterImageId: '' }]);
    expect(kept.map((i) => i.id)).toEqual(['a', 'b']);
  });

  it('keeps a poster whose recording is gone, as a copy of the list', () => {
    const images = [image('poster')];
    const kept = withoutPosters(images, []);
    expect(kept).toEqual(images);
    expect(kept).not.toBe(images);
  });
});

describe('newestFirst', () => {
  it('sorts newest first, records without a time last, ties in their order, leaving the input alone', () => {
    const input = [image('old', 1), image('none'), image('tieA', 5), image('new', 9), image('tieB', 5), image('bad', Number.NaN)];
    const sorted = newestFirst(input);
    expect(sorted.map((i) => i.id)).toEqual(['new', 'tieA', 'tieB', 'old', 'none', 'bad']);
    expect(input[0].id).toBe('old');
  });
});
