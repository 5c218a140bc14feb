import { describe, expect, it } from 'vitest';
import type { TuckedNoteGeometry } from '../cards/noteHeightStore';
import { isBelowElement, noteAwareAttachPoint, tuckedNoteAttachPoint, tuckedNoteOutline } from './hangingNote';
import { noteAt } from './threadFixtures';

const near = (p: { x: number; y: number }) => ({ x: expect.closeTo(p.x, 9), y: expect.closeTo(p.y, 9) });
const straightNote: TuckedNoteGeometry = { top: 148, width: 220, height: 60, angle: 0 };

describe('hanging note geometry', () => {
  const card = noteAt('a', { x: 100, y: 50 }, { width: 220, height: 160 });

  it('attaches 5 units above the lower end of the note centre line', () => {
    expect(tuckedNoteAttachPoint(card, straightNote)).toEqual(near({ x: 210, y: 50 + 148 + 55 }));
  });

  it('follows the note tilt about its top centre', () => {
    const tilted = { ...straightNote, angle: 2 };
    const a = (2 * Math.PI) / 180;
    expect(tuckedNoteAttachPoint(card, tilted)).toEqual(near({ x: 210 - 55 * Math.sin(a), y: 198 + 55 * Math.cos(a) }));
  });

  it('outlines the note as its four corners', () => {
    expect(tuckedNoteOutline(card, straightNote)).toEqual(
      [
        { x: 100, y: 198 },
        { x: 320, y: 198 },
        { x: 320, y: 258 },
        { x: 100, y: 258 },
      ].map(near),
    );
  });

  it.each([
    ['just below the lower edge', { x: 0, y: 211 }, 0, true],
    ['on the lower edge', { x: 150, y: 210 }, 0, false],
    ['beside the card, higher than its edge', { x: 900, y: 120 }, 0, false],
    // Turned a quarter clockwise, the card's "below" points to the left.
    ['left of a card turned 90°', { x: -70, y: 60 }, 90, true],
    ['under a card turned 90°', { x: 150, y: 400 }, 90, false],
  ])('isBelowElement: %s', (_name, point, rotation, expected) => {
    expect(isBelowElement({ ...card, rotation }, point)).toBe(expected);
  });
});

describe('noteAwareAttachPoint', () => {
  const base = noteAt('a', { x: 0, y: 0 }, { width: 220, height: 160 });
  const onNote = { x: 110, y: 148 + 55 };

  it.each([
    ['hangs on the note when the nearest anchor is s', { anchors: ['n', 's'] as const }, { x: 110, y: 900 }, onNote],
    ['uses the anchor when another one is nearer', { anchors: ['n', 's'] as const }, { x: 110, y: -300 }, { x: 110, y: 12 }],
    ['hangs on the note from below without anchors', {}, { x: 900, y: 400 }, onNote],
    ['uses the pin from above without anchors', {}, { x: 900, y: 100 }, { x: 110, y: 12 }],
  ])('%s', (_name, patch, other, expected) => {
    const el = { ...base, ...('anchors' in patch ? { anchors: [...patch.anchors] } : {}) };
    expect(noteAwareAttachPoint(el, other, straightNote)).toEqual(near(expected));
  });

  it('ignores a note whose geometry is not known yet', () => {
    expect(noteAwareAttachPoint(base, { x: 900, y: 400 }, undefined)).toEqual({ x: 110, y: 12 });
  });
});
