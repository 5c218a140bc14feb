import { describe, expect, it } from 'vitest';
import type { MapWindowElement } from '../model/boardRecords';
import { THEMES } from '../ui/themes';
import { noteEl, personEl, photoEl } from './cardFixtures';
import { pickColor } from './hashUnit';
import { elementMounts, hasTape, MAGNET_COLORS, PIN_COLORS } from './mountPoints';

const mapWindow = (patch: Partial<MapWindowElement> = {}): MapWindowElement => ({
  id: 'w',
  kind: 'mapWindow',
  x: 100,
  y: 200,
  width: 480,
  height: 360,
  rotation: 0,
  z: 0,
  mapId: 'm',
  view: { center: { x: 0, y: 0 }, zoom: 0 },
  ...patch,
});

describe('element mounts', () => {
  it('holds every element by one magnet on paper and one pin on cork at its top centre', () => {
    const note = noteEl({ x: 10, y: 20, width: 200 });
    expect(elementMounts(note, THEMES.pd)).toEqual([
      { kind: 'magnet', point: { x: 110, y: 32 }, color: pickColor(MAGNET_COLORS, 'n', 401), anchorPin: false },
    ]);
    expect(elementMounts(note, THEMES.crime)).toEqual([
      { kind: 'pin', point: { x: 110, y: 32 }, color: pickColor(PIN_COLORS, 'n', 401), anchorPin: false },
    ]);
  });

  it('gives a map window 3 magnets on paper (top centre and two top corners) and 5 pins on cork', () => {
    const paper = elementMounts(mapWindow(), THEMES.pd);
    expect(paper.map((m) => [m.kind, m.point])).toEqual([
      ['magnet', { x: 340, y: 212 }],
      ['magnet', { x: 116, y: 212 }],
      ['magnet', { x: 564, y: 212 }],
    ]);
    expect(paper[1].color).toBe(pickColor(MAGNET_COLORS, 'w', 410));
    expect(paper[2].color).toBe(pickColor(MAGNET_COLORS, 'w', 411));
    const cork = elementMounts(mapWindow(), THEMES.crime);
    expect(cork.map((m) => m.point)).toEqual([
      { x: 340, y: 212 },
      { x: 114, y: 212 },
      { x: 566, y: 212 },
      { x: 114, y: 546 },
      { x: 566, y: 546 },
    ]);
    expect(cork.every((m) => m.kind === 'pin')).toBe(true);
  });

  it('draws a second pin only for a thread point more than 1 unit away from the main pin', () => {
    const note = noteEl({ width: 200 });
    const mounts = elementMounts(note, THEMES.crime, [
      { x: 100.9, y: 12.5 },
      { x: 10, y: 80 },
      { x: 101.5, y: 12 },
    ]);
    expect(mounts.map((m) => [m.point, m.anchorPin, m.color])).toEqual([
      [{ x: 100, y: 12 }, false, pickColor(PIN_COLORS, 'n', 401)],
      [{ x: 10, y: 80 }, true, pickColor(PIN_COLORS, 'n', 420)],
      [{ x: 101.5, y: 12 }, true, pickColor(PIN_COLORS, 'n', 421)],
    ]);
  });

  it('pins the info slip of a cork person card with the colour of seed 402, only while there is a slip', () => {
    const card = personEl({ x: 0, y: 0, shown: ['family'] });
    const mounts = elementMounts(card, THEMES.crime);
    expect(mounts).toHaveLength(2);
    expect(mounts[1].color).toBe(pickColor(PIN_COLORS, 'p', 402));
    expect(elementMounts(personEl(), THEMES.crime)).toHaveLength(1);
    expect(elementMounts(card, THEMES.pd)).toHaveLength(1);
    expect(elementMounts(personEl({ display: 'full', shown: ['notes'] }), THEMES.crime, [], false)).toHaveLength(1);
  });

  it('follows the element’s rotation', () => {
    const [main] = elementMounts(noteEl({ x: 0, y: 0, width: 200, rotation: 90 }), THEMES.pd);
    expect(main.point.x).toBeCloseTo(-12);
    expect(main.point.y).toBeCloseTo(100);
  });

  it('tapes photos on cork only', () => {
    expect(hasTape(photoEl(), THEMES.crime)).toBe(true);
    expect(hasTape(photoEl(), THEMES.pd)).toBe(false);
    expect(hasTape(noteEl(), THEMES.crime)).toBe(false);
  });
});
