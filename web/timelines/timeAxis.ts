// The horizontal time axis: times to pixels and back, and the ticks of a
// view with their labels, all in local time.
import type { TimeRange } from '../model/boardRecords';
import { pad2 } from '../model/dateTime';

export const MINUTE_MS = 60000;
export const HOUR_MS = 3600000;
export const DAY_MS = 86400000;
const WEEK_MS = 7 * DAY_MS;

/** The tick lengths an axis chooses from, shortest first. */
export const TICK_STEPS: readonly number[] = [
  MINUTE_MS,
  5 * MINUTE_MS,
  10 * MINUTE_MS,
  15 * MINUTE_MS,
  30 * MINUTE_MS,
  HOUR_MS,
  3 * HOUR_MS,
  6 * HOUR_MS,
  12 * HOUR_MS,
  DAY_MS,
  WEEK_MS,
];

/** The smallest distance between ticks, and between labelled ticks, in px. */
export const TICK_SPACING_PX = 80;
export const MAX_TICKS = 2000;

export type TickFormat = 'HH:mm' | 'DD.MM HH:mm' | 'DD.MM';

export interface TickStep {
  stepMs: number;
  format: TickFormat;
}

export interface Tick {
  t: number;
  x: number;
  /** Empty for an unlabelled tick. */
  label: string;
}

export function timeToX(view: TimeRange, width: number, time: number): number {
  return ((time - view.start) / (view.end - view.start)) * width;
}

export function xToTime(view: TimeRange, width: number, x: number): number {
  return view.start + (x / width) * (view.end - view.start);
}

function stepPx(view: TimeRange, width: number, stepMs: number): number {
  return (stepMs * width) / (view.end - view.start);
}

function formatOf(stepMs: number): TickFormat {
  if (stepMs < HOUR_MS) return 'HH:mm';
  if (stepMs < DAY_MS) return 'DD.MM HH:mm';
  return 'DD.MM';
}

/** The first step at least 80 px long, else a week. */
export function tickStepFor(view: TimeRange, width: number): TickStep {
  const stepMs = TICK_STEPS.find((step) => stepPx(view, width, step) >= TICK_SPACING_PX) ?? WEEK_MS;
  return { stepMs, format: formatOf(stepMs) };
}

export function formatTick(time: number, format: TickFormat): string {
  const d = new Date(time);
  const clock = `${pad2(d.getHours())}:${pad2(d.getMinutes())}`;
  const day = `${pad2(d.getDate())}.${pad2(d.getMonth() + 1)}`;
  if (format === 'HH:mm') return clock;
  if (format === 'DD.MM') return day;
  return `${day} ${clock}`;
}

/** Local midnight of the day `days` after the day of `base`. */
function midnightAfter(base: Date, days: number, minutes = 0): number {
  return new Date(base.getFullYear(), base.getMonth(), base.getDate() + days, 0, minutes).getTime();
}

/** Local midnights, a day or a week apart; weeks start on Mondays. */
function dayTicks(view: TimeRange, first: Date, days: number): number[] {
  const base = days === 7 ? new Date(midnightAfter(first, -((first.getDay() + 6) % 7))) : first;
  const ticks: number[] = [];
  for (let n = 0; ticks.length < MAX_TICKS; n += days) {
    const tick = midnightAfter(base, n);
    if (!Number.isFinite(tick) || tick > view.end) break;
    if (tick >= view.start) ticks.push(tick);
  }
  return ticks;
}

/**
 * Wall-clock times every step within each local day. A time skipped by a
 * daylight-saving change lands on a tick already taken and is dropped; for
 * steps up to an hour the repeated hour of the change back is filled in
 * absolute time.
 */
function clockTicks(view: TimeRange, first: Date, stepMs: number): number[] {
  const stepMinutes = stepMs / MINUTE_MS;
  const ticks: number[] = [];
  for (let day = 0; midnightAfter(first, day) <= view.end; day += 1) {
    for (let minute = 0; minute < 1440; minute += stepMinutes) {
      const candidate = midnightAfter(first, day, minute);
      if (!Number.isFinite(candidate) || candidate > view.end || ticks.length >= MAX_TICKS) return ticks;
      const last = ticks.length > 0 ? ticks[ticks.length - 1] : null;
      if (candidate < view.start || (last !== null && candidate <= last)) continue;
      if (last !== null && stepMs <= HOUR_MS) {
        for (let t = last + stepMs; t < candidate && ticks.length < MAX_TICKS; t += stepMs) {
          if (t >= view.start) ticks.push(t);
        }
        if (ticks.length >= MAX_TICKS) return ticks;
      }
      ticks.push(candidate);
    }
  }
  return ticks;
}

/** The tick times of the view for the step, at most 2000. */
export function axisTicks(view: TimeRange, stepMs: number): number[] {
  if (!Number.isFinite(view.start) || !Number.isFinite(view.end)) return [];
  const first = new Date(view.start);
  first.setHours(0, 0, 0, 0);
  if (!Number.isFinite(first.getTime())) return [];
  const ticks = stepMs >= DAY_MS ? dayTicks(view, first, stepMs >= WEEK_MS ? 7 : 1) : clockTicks(view, first, stepMs);
  return ticks.slice(0, MAX_TICKS);
}

/** The ticks of the view with their positions; every k-th is labelled so that labels stay 80 px apart. */
export function timelineTicks(view: TimeRange, width: number): Tick[] {
  const { stepMs, format } = tickStepFor(view, width);
  const every = Math.max(1, Math.ceil(TICK_SPACING_PX / stepPx(view, width, stepMs)));
  return axisTicks(view, stepMs).map((t, index) => ({
    t,
    x: timeToX(view, width, t),
    label: index % every === 0 ? formatTick(t, format) : '',
  }));
}
