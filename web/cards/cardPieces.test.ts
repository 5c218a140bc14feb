import { describe, expect, it } from 'vitest';
import type { Board } from '../model/boardRecords';
import { newBoard } from '../model/recordFactories';
import { endpointKey } from '../registry/links/endpointKey';
import { boardLinkTarget, descriptionBoxHeight, elementCountText } from './boardLinkText';
import { noteEl, photoEl } from './cardFixtures';
import { coverCrop } from './coverCrop';
import { badgePoint, elementFocusKey } from './elementPoints';
import { folderPhotoLayout, polaroidLayout } from './photoLayout';

describe('photo frames', () => {
  it('has a 12 band under the picture without a caption and 30 with one', () => {
    expect(folderPhotoLayout(photoEl({ width: 240, height: 200 }))).toMatchObject({
      band: 12,
      box: { x: 10, y: 26, width: 220, height: 162 },
    });
    expect(folderPhotoLayout(photoEl({ width: 240, height: 200, caption: 'Miejsce' }))).toMatchObject({
      band: 30,
      box: { x: 10, y: 26, width: 220, height: 144 },
    });
  });

  it('labels the folder tab "QUOVRA " and the id’s first 4 characters in capitals', () => {
    expect(folderPhotoLayout(photoEl({ id: 'a1b2c3d4-e5f6' })).tabText).toBe('QUOVRA A1B2');
    expect(folderPhotoLayout(photoEl({ id: 'ab' })).tabText).toBe('QUOVRA AB');
    expect(folderPhotoLayout(photoEl({ width: 400 })).tabWidth).toBe(120);
    expect(folderPhotoLayout(photoEl({ width: 200 })).tabWidth).toBe(90);
  });

  it('keeps a polaroid border of 12 and a bottom band of 50, never a negative box', () => {
    expect(polaroidLayout({ width: 240, height: 200 }).box).toEqual({ x: 12, y: 12, width: 216, height: 138 });
    expect(polaroidLayout({ width: 10, height: 40 }).box).toEqual({ x: 12, y: 12, width: 0, height: 0 });
  });
});

describe('coverCrop', () => {
  it.each([
    ['cuts the sides of a wide image', [400, 200, 100, 100], { x: 100, y: 0, width: 200, height: 200 }],
    ['cuts top and bottom of a tall image', [200, 400, 200, 100], { x: 0, y: 150, width: 200, height: 100 }],
    ['takes the whole image into a box of its ratio', [300, 150, 60, 30], { x: 0, y: 0, width: 300, height: 150 }],
    ['takes the whole image for an empty box', [300, 150, 0, 30], { x: 0, y: 0, width: 300, height: 150 }],
    ['takes the whole image when its size is unknown', [0, 0, 60, 30], { x: 0, y: 0, width: 0, height: 0 }],
  ])('%s', (_name, [nw, nh, bw, bh], crop) => {
    expect(coverCrop(nw, nh, bw, bh)).toEqual(crop);
  });
});

describe('board link texts', () => {
  const board = (patch: Partial<Board>): Board => ({ ...newBoard('c', 'Podejrzani'), ...patch });
  const thread = { id: 't', kind: 'connection', z: 0, fromId: 'a', toId: 'b', color: '#000', label: '' } as const;

  it('counts the cards of the board without its threads, in the form their number takes', () => {
    expect(elementCountText(board({ elements: [noteEl()] }))).toBe('1 element');
    expect(elementCountText(board({ elements: [noteEl(), noteEl({ id: 'm' }), thread] }))).toBe('2 elementy');
    const five = Array.from({ length: 5 }, (_, i) => noteEl({ id: `n${i}` }));
    expect(elementCountText(board({ elements: [...five, thread] }))).toBe('5 elementów');
    expect(elementCountText(board({ elements: [] }))).toBe('0 elementów');
  });

  it('limits the description to 4 lines and to the room left', () => {
    expect(descriptionBoxHeight(58, 300, 12, 1.2)).toBeCloseTo(57.6);
    expect(descriptionBoxHeight(58, 90, 12, 1.2)).toBe(32);
    expect(descriptionBoxHeight(58, 40, 12, 1.2)).toBe(0);
  });

  it('shows a description only when it is not blank, as stored', () => {
    expect(boardLinkTarget(undefined)).toBeNull();
    expect(boardLinkTarget(board({ description: '  \n ' }))?.description).toBeNull();
    expect(boardLinkTarget(board({ description: ' Lista \n' }))).toEqual({
      name: 'Podejrzani',
      description: ' Lista \n',
      count: '0 elementów',
    });
  });
});

describe('element points', () => {
  it('keys an element for the focus highlight as a board-element endpoint', () => {
    expect(elementFocusKey('b1', 'e1')).toBe(endpointKey({ type: 'boardElement', docId: 'b1', itemId: 'e1' }));
    expect(elementFocusKey(null, 'e1')).toBe(endpointKey({ type: 'boardElement', docId: '', itemId: 'e1' }));
  });

  it('shows note tooltips at the local point (width − 4, 24)', () => {
    expect(badgePoint(noteEl({ x: 10, y: 20, width: 100 }))).toEqual({ x: 106, y: 44 });
    const turned = badgePoint(noteEl({ x: 0, y: 0, width: 100, rotation: 90 }));
    expect(turned.x).toBeCloseTo(-24);
    expect(turned.y).toBeCloseTo(96);
  });
});
