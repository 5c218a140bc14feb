import { describe, expect, it } from 'vitest';
import { drawSpacedLine, layoutSpacedLine, spacedWidth } from './spacedLine';

// Without a canvas every character measures 0.55 × size: 11 at size 20.
const base = { fontFamily: 'Courier Prime', fontSize: 20, letterSpacing: 2 };

describe('letter-spaced lines', () => {
  it('adds the spacing after every character', () => {
    expect(spacedWidth('DOWÓD', 'Courier Prime', 20, 'bold', 2)).toBeCloseTo(5 * 13);
  });

  it.each([
    ['left', 0],
    ['center', (200 - 65) / 2],
    ['right', 200 - 65],
  ] as const)('places a line that fits to the %s', (align, x) => {
    const layout = layoutSpacedLine({ ...base, text: 'DOWÓD', width: 200, align, ellipsis: true });
    expect(layout).toMatchObject({ text: 'DOWÓD', width: 65, font: '20px "Courier Prime"' });
    expect(layout.x).toBeCloseTo(x);
  });

  it('cuts a long line with "…" to fit the box, by whole characters', () => {
    const layout = layoutSpacedLine({ ...base, text: 'NAPAD NA BANK', width: 70, ellipsis: true, fontStyle: 'bold' });
    // "NAPA…" measures 5 × 13 = 65; one character more would be 78.
    expect(layout.text).toBe('NAPA…');
    expect(layout.font).toBe('bold 20px "Courier Prime"');
  });

  it('keeps a stamp whole even when it runs past its frame', () => {
    expect(layoutSpacedLine({ ...base, text: 'NAPAD NA BANK', width: 70, align: 'center' })).toMatchObject({
      text: 'NAPAD NA BANK',
      x: (70 - 13 * 13) / 2,
    });
  });

  it('draws one character at a time where the canvas has no letter spacing of its own', () => {
    const calls: Array<[string, number, number]> = [];
    const ctx = {
      font: '',
      textBaseline: '',
      fillText: (text: string, x: number, y: number) => calls.push([text, x, y]),
      measureText: () => ({ width: 10 }),
    } as unknown as CanvasRenderingContext2D;
    drawSpacedLine(ctx, { font: '12px x', text: 'AB😀', x: 5, width: 0 }, 9, 2);
    expect(calls).toEqual([
      ['A', 5, 9],
      ['B', 17, 9],
      ['😀', 29, 9],
    ]);
    expect(ctx.textBaseline).toBe('middle');
  });

  it('draws the whole line at once with the canvas’s own letter spacing', () => {
    const calls: string[] = [];
    const ctx = {
      letterSpacing: '0px',
      fillText: (text: string) => calls.push(`${text}@${ctx.letterSpacing}`),
    } as unknown as CanvasRenderingContext2D & { letterSpacing: string };
    drawSpacedLine(ctx, { font: '12px x', text: 'TECZKA', x: 0, width: 0 }, 0, 2);
    expect(calls).toEqual(['TECZKA@2px']);
    expect(ctx.letterSpacing).toBe('0px');
  });
});
