import { afterEach, describe, expect, it } from 'vitest';
import { getStageSize } from '../model/stageSize';
import { currentInsertionPoint, setLastPointer } from './insertionPoint';

afterEach(() => setLastPointer(null));

describe('currentInsertionPoint', () => {
  const viewport = { x: 100, y: -50, scale: 2 };

  it('is the board point under the last pointer position', () => {
    setLastPointer({ x: 300, y: 150 });
    expect(currentInsertionPoint(viewport)).toEqual({ x: 100, y: 100 });
  });

  it('falls back to the stage centre once the pointer left the canvas', () => {
    setLastPointer({ x: 300, y: 150 });
    setLastPointer(null);
    const stage = getStageSize();
    expect(currentInsertionPoint(viewport)).toEqual({ x: (stage.width / 2 - 100) / 2, y: (stage.height / 2 + 50) / 2 });
  });
});
