// Layout numbers of the note card in both looks.
import { hashUnit } from './hashUnit';

/** y of the blue ruled lines of a paper note of height H: 58, 82, … while below H − 6. */
export function paperNoteRuleYs(height: number): number[] {
  const ys: number[] = [];
  for (let y = 58; y < height - 6; y += 24) ys.push(y);
  return ys;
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
