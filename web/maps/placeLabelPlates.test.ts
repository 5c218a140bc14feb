import { describe, expect, it } from 'vitest';
import { placeLabelPlates } from './placeLabelPlates';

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
