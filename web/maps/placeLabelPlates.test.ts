import { describe, expect, it } from 'vitest';
import { pictureLabelPlates, placeLabelPlates } from './placeLabelPlates';

const plates = (result: { id: string; plate: boolean }[]) => Object.fromEntries(result.map((p) => [p.id, p.plate]));

describe('placeLabelPlates', () => {
  it('gives the plate to the smaller id of two pins at one height', () => {
    const result = placeLabelPlates(
      [
        { id: 'b', x: 200, y: 100, name: 'Warsztat' },
        { id: 'a', x: 210, y: 100, name: 'Warsztat' },
      ],
      800,
      600,
    );
    expect(result.map((p) => p.id)).toEqual(['a', 'b']);
    expect(plates(result)).toEqual({ a: true, b: false });
  });

  it('shows both plates when they only touch', () => {
    // "Ab" is ceil(2 × 6.8) + 12 = 26 px wide: side by side 26 px apart, and one under the other 20 px lower.
    const beside = placeLabelPlates(
      [
        { id: 'a', x: 100, y: 100, name: 'Ab' },
        { id: 'b', x: 126, y: 100, name: 'Ab' },
      ],
      800,
      600,
    );
    expect(plates(beside)).toEqual({ a: true, b: true });
    const below = placeLabelPlates(
      [
        { id: 'a', x: 100, y: 100, name: 'Ab' },
        { id: 'b', x: 100, y: 120, name: 'Ab' },
      ],
      800,
      600,
    );
    expect(plates(below)).toEqual({ a: true, b: true });
    const overlapping = placeLabelPlates(
      [
        { id: 'a', x: 100, y: 100, name: 'Ab' },
        { id: 'b', x: 100, y: 119, name: 'Ab' },
      ],
      800,
      600,
    );
    expect(plates(overlapping)).toEqual({ a: true, b: false });
  });

  it('leaves out a place 500 px outside the viewport and lets one 30 px outside compete', () => {
    const result = placeLabelPlates(
      [
        { id: 'far', x: -500, y: 100, name: 'Daleko' },
        { id: 'near', x: 400, y: -30, name: 'Blisko' },
        { id: 'below', x: 400, y: -12, name: 'Blisko' },
      ],
      800,
      600,
    );
    expect(result.map((p) => p.id)).toEqual(['near', 'below']);
    expect(plates(result)).toEqual({ near: true, below: false });
  });

  it('finds plates across grid cells the same way whatever the order of the input', () => {
    const points = Array.from({ length: 60 }, (_, i) => ({
      id: `p${String(i).padStart(2, '0')}`,
      x: (i * 37) % 700,
      y: (i * 53) % 500,
      name: `Miejsce numer ${i}`,
    }));
    const expected = placeLabelPlates(points, 800, 600);
    expect(expected.some((p) => p.plate)).toBe(true);
    expect(expected.some((p) => !p.plate)).toBe(true);
    const shuffled = [...points].sort((a, b) => ((a.x * 7919 + a.y) % 101) - ((b.x * 7919 + b.y) % 101));
    expect(placeLabelPlates(shuffled, 800, 600)).toEqual(expected);
    expect(placeLabelPlates([...points].reverse(), 800, 600)).toEqual(expected);
  });

  it('scales plates and the margin by the label and pin scales', () => {
    // At label scale 2 a plate is 5..25 × 2 = 10..50 px below its point.
    const result = placeLabelPlates(
      [
        { id: 'a', x: 100, y: 100, name: 'Ab' },
        { id: 'b', x: 100, y: 139, name: 'Ab' },
        { id: 'c', x: 400, y: -79, name: 'Ab' },
      ],
      800,
      600,
      2,
      1,
    );
    expect(plates(result)).toEqual({ a: true, b: false, c: true });
  });
});

describe('pictureLabelPlates', () => {
  const dense = Array.from({ length: 400 }, (_, i) => ({
    id: `p${String(i).padStart(3, '0')}`,
    x: -300 + ((i * 97) % 1400),
    y: -300 + ((i * 61) % 1200),
    name: `Miejsce ${i}`,
  }));
  const area = { left: -300, top: -300, right: 1100, bottom: 900 };

  it('lays the viewport\'s plates exactly as the view at rest does and counts them', () => {
    for (const [labelScale, pinScale] of [
      [1, 1],
      [1.5, 1],
      [1, 2],
    ]) {
      const view = placeLabelPlates(dense, 800, 600, labelScale, pinScale);
      const { plated, inView } = pictureLabelPlates(dense, 800, 600, area, labelScale, pinScale);
      expect(inView).toBe(view.length);
      const inPicture = new Map(plated.map((p) => [p.id, p.plate]));
      expect(view.map((p) => [p.id, inPicture.get(p.id)])).toEqual(view.map((p) => [p.id, p.plate]));
      expect(plated.length).toBeGreaterThan(view.length);
    }
  });

  it('plates places beyond the viewport only where they overlap no plate, the viewport\'s first', () => {
    // "high" lies above "low" but beyond the viewport, their plates overlap: the viewport's "low" keeps its plate.
    const { plated } = pictureLabelPlates(
      [
        { id: 'low', x: 100, y: -39, name: 'Warsztat' },
        { id: 'high', x: 100, y: -50, name: 'Warsztat' },
        { id: 'free', x: 100, y: -150, name: 'Warsztat' },
        { id: 'out', x: 100, y: -400, name: 'Warsztat' },
      ],
      800,
      600,
      { left: -256, top: -256, right: 1056, bottom: 856 },
    );
    expect(plated.map((p) => p.id)).toEqual(['free', 'high', 'low']);
    expect(plates(plated)).toEqual({ free: true, high: false, low: true });
  });
});
