import { describe, expect, it } from 'vitest';
import { THEMES } from '../ui/themes';
import { cardOutlines, cardOutlinesWorld, rectCorners } from './cardOutlines';
import { noteEl, personEl, placeEl } from './cardFixtures';
import { cardInfoBox, cardPhotoRect, infoSlipPinPoint, personCardHeight } from './personCardGeometry';

describe('cork person card geometry', () => {
  it.each([
    ['basic', { x: 0, y: 0, width: 201.6, height: 234, rotation: -1.5 }],
    ['full', { x: 4, y: 0, width: 139.2, height: 153, rotation: -3 }],
    ['photo', { x: 0, y: 0, width: 240, height: 300, rotation: 0 }],
  ] as const)('the %s photo', (display, rect) => {
    const photo = cardPhotoRect(personEl({ display }));
    expect(photo.x).toBe(rect.x);
    expect(photo.width).toBeCloseTo(rect.width);
    expect(photo.height).toBeCloseTo(rect.height);
    expect(photo.rotation).toBe(rect.rotation);
  });

  it('a basic card has an info slip only while family or phone is shown', () => {
    expect(cardInfoBox(personEl())).toBeNull();
    const box = cardInfoBox(personEl({ shown: ['phone'] }));
    expect(box).toMatchObject({ rotation: 3 });
    expect(box?.x).toBeCloseTo(52.8);
    expect(box?.y).toBeCloseTo(225);
    expect(infoSlipPinPoint(personEl({ shown: ['phone'] }))).toEqual({ x: (box?.x ?? 0) + (box?.width ?? 0) / 2, y: (box?.y ?? 0) + 10 });
  });

  it('a full card puts its slip at 56 under info fields, else under the photo', () => {
    const full = (shown: string[]) => personEl({ display: 'full', width: 320, height: 420, shown });
    expect(cardInfoBox(full(['family']))).toEqual({ x: 12, y: 56, width: 304, height: 360, rotation: 1.5 });
    expect(cardInfoBox(full(['relations']))?.y).toBe(Math.round(0.51 * 420) - 4);
    expect(infoSlipPinPoint(full(['family']))).toEqual({ x: 12 + 304 - 30, y: 70 });
  });

  it('a full card whose shown notes are empty has no slip and ends 10 under the photo', () => {
    const el = personEl({ display: 'full', width: 320, height: 420 });
    expect(cardInfoBox(el, false)).toBeNull();
    expect(infoSlipPinPoint(el, false)).toBeNull();
    expect(personCardHeight(el, false)).toBe(Math.round(0.51 * 420) + 10);
    // With notes the slip covers the card to its full height.
    expect(personCardHeight(el, true)).toBe(420);
  });

  it('a new basic card (no slip) ends 10 under its photo', () => {
    expect(personCardHeight(personEl())).toBe(Math.round(0.78 * 300) + 10);
    expect(personCardHeight(personEl({ display: 'photo' }))).toBe(300);
  });
});

describe('card outlines', () => {
  it('turns corners about the rectangle’s own top-left corner', () => {
    const corners = rectCorners({ x: 10, y: 20, width: 30, height: 10, rotation: 90 });
    const rounded = corners.map((p) => ({ x: Math.round(p.x * 1e9) / 1e9, y: Math.round(p.y * 1e9) / 1e9 }));
    expect(rounded).toEqual([
      { x: 10, y: 20 },
      { x: 10, y: 50 },
      { x: 0, y: 50 },
      { x: 0, y: 20 },
    ]);
  });

  it('is the element rectangle on paper and for kinds without a cork shape', () => {
    const box = [{ x: 0, y: 0 }, { x: 240, y: 0 }, { x: 240, y: 300 }, { x: 0, y: 300 }];
    expect(cardOutlines(personEl({ shown: ['family'] }), THEMES.pd)).toEqual([box]);
    expect(cardOutlines(personEl({ display: 'photo' }), THEMES.crime)).toEqual([box]);
    expect(cardOutlines(noteEl({ width: 240, height: 300 }), THEMES.crime)).toEqual([box]);
  });

  it('follows the photo and the slip of a cork person card', () => {
    const el = personEl({ shown: ['family'] });
    const outlines = cardOutlines(el, THEMES.crime);
    expect(outlines).toEqual([rectCorners(cardPhotoRect(el)), rectCorners(cardInfoBox(el)!)]);
    expect(cardOutlines(personEl(), THEMES.crime)).toHaveLength(1);
  });

  it('adds the category slip of a cork basic place card only while the category is shown', () => {
    expect(cardOutlines(placeEl(), THEMES.crime)).toHaveLength(1);
    const outlines = cardOutlines(placeEl({ shown: ['category'] }), THEMES.crime);
    expect(outlines).toHaveLength(2);
    expect(outlines[1][0].x).toBeCloseTo(0.24 * 260);
    expect(outlines[1][0].y).toBeCloseTo(0.7 * 200);
  });

  it('maps the polygons onto the board through the element’s position and rotation', () => {
    const world = cardOutlinesWorld(noteEl({ x: 100, y: 50, width: 20, height: 10, rotation: 180 }), THEMES.pd);
    const rounded = world[0].map((p) => ({ x: Math.round(p.x), y: Math.round(p.y) }));
    expect(rounded).toEqual([
      { x: 100, y: 50 },
      { x: 80, y: 50 },
      { x: 80, y: 40 },
      { x: 100, y: 40 },
    ]);
  });
});
