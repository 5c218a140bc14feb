import { describe, expect, it } from 'vitest';
import { CHRONICLE_COLUMNS, chronicleCardLayout, chronicleRowsThatFit } from './chronicleCardLayout';
import { joinWithMore } from './joinWithMore';

const columns = (width: number, paper = true, scale = 1) => {
  const l = chronicleCardLayout(width, paper, scale);
  return [l.when, l.where, l.who, l.desc];
};

describe('chronicleCardLayout', () => {
  it('lays out a 400 px paper card at scale 1', () => {
    const l = chronicleCardLayout(400, true, 1);
    expect(l.size).toBe(11);
    expect(l.lineH).toBeCloseTo(13.2, 10);
    expect([l.head, l.colHead, l.top, l.rowH, l.descLines]).toEqual([40, 21, 61, 48, 3]);
    expect(columns(400)).toEqual([
      { x: 12, width: 75 },
      { x: 87, width: 71 },
      { x: 158, width: 71 },
      { x: 229, width: 159 },
    ]);
  });

  it('gives the first three columns their minimum on a 320 px card', () => {
    expect(columns(320).map((c) => c.width)).toEqual([60.5, 60.5, 60.5, 114.5]);
    expect(columns(320).map((c) => c.x)).toEqual([12, 72.5, 133, 193.5]);
  });

  it('scales columns that exceed a narrow card down to fit', () => {
    expect(columns(200)).toEqual([
      { x: 12, width: 44 },
      { x: 56, width: 44 },
      { x: 100, width: 44 },
      { x: 144, width: 44 },
    ]);
    const tiny = columns(10);
    expect(tiny.reduce((sum, c) => sum + c.width, 0)).toBeLessThanOrEqual(1);
  });

  it.each<[boolean, number, number, number, number, number]>([
    // paper, scale, size, head, colHead, rowH
    [false, 1, 17, 40, 30, 69],
    [true, 2, 22, 54, 37, 87],
    [false, 0.7, 11.9, 32, 23, 51],
  ])('paper %s at scale %s sizes text and bands', (paper, scale, size, head, colHead, rowH) => {
    const l = chronicleCardLayout(600, paper, scale);
    expect(l.size).toBeCloseTo(size, 10);
    expect([l.head, l.colHead, l.rowH, l.top]).toEqual([head, colHead, rowH, head + colHead]);
    expect(l.desc.x + l.desc.width).toBeLessThanOrEqual(600 - 12);
  });

  it('names the columns', () => {
    expect(CHRONICLE_COLUMNS).toEqual(['Kiedy', 'Gdzie', 'Kto', 'Opis']);
  });
});

describe('chronicleRowsThatFit', () => {
  const layout = chronicleCardLayout(400, true, 1);
  it.each<[number, number]>([
    [61 + 12 + 48 * 5, 5],
    [61 + 12 + 48 * 5 - 1, 4],
    [61 + 12 + 47, 1],
    [30, 1],
  ])('a card %i px high shows %i rows', (height, rows) => {
    expect(chronicleRowsThatFit(height, layout)).toBe(rows);
  });
});

describe('joinWithMore', () => {
  it.each<[string[], number | undefined, string]>([
    [[], undefined, ''],
    [['Jan'], undefined, 'Jan'],
    [['Jan', 'Anna', 'Ewa'], undefined, 'Jan, Anna, Ewa'],
    [['Jan', 'Anna', 'Ewa', 'Piotr'], undefined, 'Jan, Anna, Ewa +1'],
    [['Jan', 'Anna', 'Ewa', 'Piotr', 'Ola'], 2, 'Jan, Anna +3'],
  ])('%j with n %s gives %j', (list, n, text) => {
    expect(joinWithMore(list, n)).toBe(text);
  });
});
