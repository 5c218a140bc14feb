// Moments of a recording: "1:05 - Wjazd" lines, times as m:ss or h:mm:ss.
import type { RecordingElement, RecordingMoment } from '../model/boardRecords';
import { MAX_TEXT_LENGTH } from '../model/limits';

/** The longest moment time: 999:59:59. */
export const MAX_MOMENT_SECONDS = 3599999;

/** A time of one to three colon-separated digit groups, an optional separator and the label. */
export const MOMENT_LINE = /^\s*(\d+(?::\d+){0,2})(?=[\s\-–—:]|$)\s*[-–—:]?\s*(.*?)\s*$/;

/** Whole seconds of "90", "1:30" or "1:02:03"; null for anything else. */
export function parseMomentTime(text: string): number | null {
  const parts = text.trim().split(':');
  if (parts.length > 3) return null;
  let value = 0;
  for (let i = 0; i < parts.length; i += 1) {
    if (!/^\d+$/.test(parts[i])) return null;
    const part = Number(parts[i]);
    if (i > 0 && part >= 60) return null;
    value = value * 60 + part;
  }
  return Number.isSafeInteger(value) && value <= MAX_MOMENT_SECONDS ? value : null;
}

export function formatMomentTime(seconds: number): string {
  const t = Math.max(0, Math.floor(seconds));
  const h = Math.floor(t / 3600);
  const m = Math.floor((t % 3600) / 60);
  const s = String(t % 60).padStart(2, '0');
  return h > 0 ? `${h}:${String(m).padStart(2, '0')}:${s}` : `${m}:${s}`;
}

/** A new list by time; moments of equal time keep their order. */
export function sortMoments(moments: readonly RecordingMoment[]): RecordingMoment[] {
  return [...moments].sort((a, b) => a.t - b.t);
}

/** One moment per accepted line, sorted by time; other lines are skipped. */
export function parseMomentsText(text: string): RecordingMoment[] {
  const moments: RecordingMoment[] = [];
  for (const line of text.split(/\r?\n/)) {
    const match = MOMENT_LINE.exec(line);
    if (match === null) continue;
    const t = parseMomentTime(match[1]);
    if (t === null) continue;
    moments.push({ t, label: match[2].slice(0, MAX_TEXT_LENGTH) });
  }
  return sortMoments(moments);
}

/** At most three moment lines that fit the height, and "+n" for the ones left out. */
export function visibleMoments(
  element: Pick<RecordingElement, 'moments'>,
  availableHeight: number,
  lineHeight: number,
): { lines: string[]; more: string | null } {
  const room = Math.max(0, Math.floor(availableHeight / lineHeight));
  const shown = element.moments.slice(0, Math.min(3, room));
  const lines = shown.map((moment) => `${formatMomentTime(moment.t)} ${moment.label}`.trimEnd());
  const hidden = element.moments.length - shown.length;
  return { lines, more: hidden > 0 ? `+${hidden}` : null };
}
