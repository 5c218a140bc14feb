// Where the picture, title, meta line, moments and event badge of a
// recording card stand, and the height the card needs for them.
import type { RecordingElement } from '../model/boardRecords';
import { fontScaleOf } from './fontScale';
import { visibleMoments } from '../media/moments';

export type RecordingKind = 'video' | 'audio' | 'link';

export interface RecordingCardLayout {
  mediaBox: { x: number; y: number; width: number; height: number };
  textX: number;
  titleY: number;
  titleH: number;
  metaY: number;
  momentsY: number;
  lineH: number;
  momentLines: string[];
  moreLabel: string | null;
  moreY: number;
  badgeY: number | null;
}

interface LayoutOptions {
  kind: RecordingKind;
  hasEvent: boolean;
}

const BADGE_ROOM = 26;

export function recordingCardLayout(element: RecordingElement, { kind, hasEvent }: LayoutOptions): RecordingCardLayout {
  const k = fontScaleOf(element);
  const { width: W, height: H } = element;
  const titleH = 22 * k;
  const lineH = 17 * k;
  const badge = hasEvent ? BADGE_ROOM : 0;
  const badgeY = hasEvent ? H - 32 : null;
  const moreY = (momentsY: number, lines: number): number => momentsY + Math.max(0, lines - 1) * lineH;

  if (kind === 'video') {
    const { lines, more } = visibleMoments(element, H - 20 - 60 - 6 - titleH - badge, lineH);
    const rows = Math.max(lines.length, more !== null ? 1 : 0);
    const m = Math.max(0, H - 20 - 6 - titleH - rows * lineH - badge);
    const titleY = 10 + m + 6;
    const momentsY = titleY + titleH;
    return {
      mediaBox: { x: 10, y: 10, width: Math.max(0, W - 20), height: m },
      textX: 10,
      titleY,
      titleH,
      metaY: titleY,
      momentsY,
      lineH,
      momentLines: lines,
      moreLabel: more,
      moreY: moreY(momentsY, lines.length),
      badgeY,
    };
  }

  const metaH = 18 * k;
  const head = 22 + Math.max(44, titleH + metaH);
  const tight = element.moments.length > 0 && H - 10 - head - 6 - badge < lineH;
  const momentsY = tight ? head : head + 6;
  const { lines, more } = visibleMoments(element, H - 10 - momentsY - badge, lineH);
  return {
    mediaBox: { x: 10, y: 22, width: 44, height: 44 },
    textX: 64,
    titleY: 22,
    titleH,
    metaY: 22 + titleH,
    momentsY,
    lineH,
    momentLines: lines,
    moreLabel: more,
    moreY: moreY(momentsY, lines.length),
    badgeY,
  };
}

/** The natural height of the card: picture, title and meta, one moment line and the badge. */
export function recordingCardHeight(element: RecordingElement, { kind, hasEvent }: LayoutOptions): number {
  const k = fontScaleOf(element);
  const badge = hasEvent ? BADGE_ROOM : 0;
  if (kind === 'video') return Math.ceil(86 + 22 * k + 17 * k + badge);
  return Math.ceil(22 + Math.max(44, 22 * k + 18 * k) + 17 * k + 10 + badge);
}
