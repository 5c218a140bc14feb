// How a timeline is drawn in each theme: paper is clean and straight, the
// cork board hand-made, with a wavy axis in the thread colour.
import { FONTS, type Theme } from '../ui/themes';

export interface TimelineLook {
  /** The paper theme: white ground, straight axis, no shadows. */
  paper: boolean;
  ink: string;
  axis: string;
  axisWidth: number;
  tickFont: string;
  titleFont: string;
  tickSize: number;
  titleSize: number;
}

/** Items cast shadows only while the timeline holds at most this many. */
export const SHADOW_ITEM_LIMIT = 500;

/** The distance between the points of the wavy axis. */
const WAVE_STEP = 30;

export function timelineLook(theme: Theme): TimelineLook {
  if (theme.id === 'pd') {
    const font = FONTS['courier-prime'].family;
    return { paper: true, ink: '#1c2738', axis: '#2c3e50', axisWidth: 2, tickFont: font, titleFont: font, tickSize: 11, titleSize: 12 };
  }
  const font = FONTS.caveat.family;
  return {
    paper: false,
    ink: '#2b1a0e',
    axis: theme.connection.color,
    axisWidth: 3,
    tickFont: font,
    titleFont: font,
    tickSize: 16,
    titleSize: 18,
  };
}

/** On paper a straight segment; otherwise a gently wavering line, a point every 30 px past the right edge. */
export function wavyAxisPoints(width: number, axisY: number, paper: boolean): number[] {
  if (paper) return [0, axisY, width, axisY];
  const points: number[] = [];
  for (let x = 0; x <= width + WAVE_STEP; x += WAVE_STEP) {
    points.push(x, axisY + Math.sin(0.037 * x) * 1.6 + Math.sin(0.11 * x) * 0.7);
  }
  return points;
}

/** Whether the items of a timeline of that many items cast shadows in the look. */
export function itemsCastShadows(look: TimelineLook, itemCount: number): boolean {
  return !look.paper && itemCount <= SHADOW_ITEM_LIMIT;
}
