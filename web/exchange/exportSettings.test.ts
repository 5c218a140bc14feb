import { describe, expect, it } from 'vitest';
import {
  checkExportSize,
  DEFAULT_EXPORT_RESOLUTION,
  exportScale,
  type ExportResolution,
  MAX_EXPORT_SIDE,
  type RegionSize,
  sameResolution,
  scaledSize,
} from './exportSettings';
import { estimatePngBytes, exportSizeText } from './exportSize';
import { formatNumber } from './formatNumber';

const square = (side: number): RegionSize => ({ width: side, height: side });
const max: ExportResolution = { kind: 'quality', q: 'max' };
const high: ExportResolution = { kind: 'quality', q: 'high' };

describe('exportScale and the size check', () => {
  it.each([
    ['"Najwyższa" on a 2048-unit region', max, [square(2048)], 8, 16384],
    ['"Najwyższa" on a 4000-unit region', max, [square(4000)], 4.096, 16384],
    ['"Najwyższa" on a small region, capped at 8', max, [square(100)], 8, 800],
    ['"Najwyższa" capped by the tall side of a narrow region', max, [{ width: 100, height: 4096 }], 4, 400],
    ['"Wysoka"', high, [square(1000)], 4, 4000],
    ['"Średnia"', { kind: 'quality', q: 'mid' }, [square(1000)], 2, 2000],
    ['"Niska"', { kind: 'quality', q: 'low' }, [square(1000)], 1, 1000],
    ['width 7680 over regions 1000 and 2000 wide (the narrower)', { kind: 'width', width: 7680 }, [square(1000), { width: 2000, height: 500 }], 3.84, 3840],
    ['width 3840 over no regions (a 1000 × 1000 stand-in)', { kind: 'width', width: 3840 }, [], 3.84, 3840],
    ['"Najwyższa" over no regions', max, [], 8, 8000],
  ] as const)('%s', (_name, resolution, regions, scale, firstSide) => {
    const got = exportScale(resolution, regions);
    expect(got).toBeCloseTo(scale, 10);
    const first = regions[0] ?? square(1000);
    expect(scaledSize(first, got).width).toBe(firstSide);
    expect(checkExportSize(regions, got)).toEqual({ ok: true });
  });

  it('a width over a region narrower than one unit divides by one', () => {
    expect(exportScale({ kind: 'width', width: 3840 }, [{ width: 0, height: 10 }])).toBe(3840);
  });

  it('"Wysoka" on a 5000-unit region fails with the largest scale rounded down to two decimals', () => {
    const result = checkExportSize([square(1000), { width: 200, height: 5000 }], exportScale(high, [square(5000)]));
    expect(result).toEqual({
      ok: false,
      maxScale: 16384 / 5000,
      message: 'Obraz byłby większy niż 16384 px na boku. Wybierz mniejszą rozdzielczość (najwyżej 3,27×) albo mniejszy obszar.',
    });
  });

  it.each([
    // 16384 / 5010 is 3.27025…, kept as 3,27 and not 3,26 by binary rounding.
    [5010, 4, '3,27'],
    [8192, 4, '2'],
    [3000, 8, '5,46'],
  ])('offers a scale that passes for a %i-unit side at ×%d', (side, scale, offered) => {
    const result = checkExportSize([square(side)], scale);
    expect(result.ok).toBe(false);
    if (result.ok) return;
    expect(result.message).toContain(`(najwyżej ${offered}×)`);
    expect(checkExportSize([square(side)], Number(offered.replace(',', '.'))).ok).toBe(true);
  });

  it('lets a side through up to half a pixel over the limit', () => {
    expect(checkExportSize([square(MAX_EXPORT_SIDE + 0.5)], 1).ok).toBe(true);
    expect(checkExportSize([square(MAX_EXPORT_SIDE + 0.6)], 1).ok).toBe(false);
  });

  it('scales to at least one pixel a side', () => {
    expect(scaledSize({ width: 0.1, height: 2.5 }, 1)).toEqual({ width: 1, height: 3 });
  });
});

describe('sameResolution', () => {
  it.each([
    [max, DEFAULT_EXPORT_RESOLUTION, true],
    [max, high, false],
    [{ kind: 'width', width: 3840 }, { kind: 'width', width: 3840 }, true],
    [{ kind: 'width', width: 3840 }, { kind: 'width', width: 7680 }, false],
    [max, { kind: 'width', width: 3840 }, false],
    [{ kind: 'width', width: 3840 }, max, false],
  ] as const)('%j and %j: %s', (a, b, same) => {
    expect(sameResolution(a, b)).toBe(same);
  });
});

describe('size texts', () => {
  it.each([
    [{ width: 1920, height: 1080 }, '1920 × 1080 px · ok. 2,6 MB'],
    [{ width: 100, height: 100 }, '100 × 100 px · ok. <1 MB'],
    [{ width: 16384, height: 16384 }, '16384 × 16384 px · ok. 338 MB'],
    // Below 10 MB one decimal; 10 MB and over none.
    [{ width: 2800, height: 2800 }, '2800 × 2800 px · ok. 9,9 MB'],
    [{ width: 4000, height: 2000 }, '4000 × 2000 px · ok. 10 MB'],
  ])('%j reads "%s"', (size, text) => {
    expect(exportSizeText(size)).toBe(text);
  });

  it('estimates a third of the raw bytes, rounded', () => {
    expect(estimatePngBytes(1920, 1080)).toBe(2737152);
    expect(estimatePngBytes(3, 1)).toBe(4);
  });

  it.each([
    [3.84, 2, '3,84'],
    [4, 2, '4'],
    [2.6123, 1, '2,6'],
    [0.5, 0, '1'],
    [1234.5, 1, '1234,5'],
  ])('formatNumber writes %d with at most %i fraction digits as "%s"', (value, digits, text) => {
    expect(formatNumber(value, digits)).toBe(text);
  });
});
