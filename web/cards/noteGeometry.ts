// Layout numbers of the note card in both looks.
import { hashUnit } from './hashUnit';
import { repeatsWithin, type Span } from './visibleArea';

/**
 * y of the blue ruled lines of a paper note of height H: 58, 82, … while
 * below H − 6; only those within `visible` (the note's part near the view,
 * all when null), at most MAX_DECORATION_REPEATS of them.
 */
export function paperNoteRuleYs(height: number, visible: Span | null = null): number[] {
  return repeatsWithin(58, 24, height - 6, visible).map((repeat) => repeat.at);
}

export interface CoffeeRing {
  cx: number;
  cy: number;
  r: number;
  /** Degrees. */
  rotation: number;
}

/** The coffee ring on a cork note: its place and dash rotation come from the id. */
export function coffeeRing(id: string, width: number, height: number): CoffeeRing {
  const r = Math.max(10, Math.min(38, 0.18 * width, 0.22 * height));
  return {
    r,
    cx: r + hashUnit(id, 201) * Math.max(0, width - 2 * r),
    cy: 0.45 * height + hashUnit(id, 202) * Math.max(0, 0.55 * height - r),
    rotation: hashUnit(id, 203) * 360,
  };
}
