import Konva from 'konva';
import CoreKonva from 'konva/lib/Core';
import { describe, expect, it } from 'vitest';
import { PLACE_PIN_PATH } from './mapSymbols';
import { SharedPath } from './SymbolPath';

describe('a path whose outline is parsed once', () => {
  it('shares one parsed outline between the nodes of the same data, and parses a new one on a change', () => {
    const a = new SharedPath({ data: PLACE_PIN_PATH });
    const b = new SharedPath({ data: PLACE_PIN_PATH });
    expect(a.dataArray).toBe(b.dataArray);
    expect(a.dataArray).toEqual(new Konva.Path({ data: PLACE_PIN_PATH }).dataArray);
    expect(a.pathLength).toBe(new Konva.Path({ data: PLACE_PIN_PATH }).pathLength);
    b.data('M0 0 L10 10 Z');
    expect(b.dataArray).not.toBe(a.dataArray);
    expect(b.dataArray.map((segment) => segment.command)).toEqual(['M', 'L', 'z']);
    expect(a.getClassName()).toBe('Path');
  });

  it('is a node class react-konva can make by its name', () => {
    expect((CoreKonva as unknown as Record<string, unknown>).SharedPath).toBe(SharedPath);
  });
});
