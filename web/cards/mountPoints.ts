// What holds each element on the board: its main magnet or pin, extra ones
// where threads attach at anchors or hanging notes, the window mounts, and
// the pin of a cork person card's info slip. Board coordinates.
import { localToWorld, pinPoint } from '../model/boardGeometry';
import { windowMountPoints } from './windowFrames';
import type { CardElement, Point } from '../model/boardRecords';
import type { Theme } from '../ui/themes';
import { pickColor } from './hashUnit';
import { infoSlipPinPoint } from './personCardGeometry';

export const MAGNET_COLORS: readonly string[] = Object.freeze(['#c0392b', '#1f4e8c', '#2b2f36']);
/** Red stands first and last, so it comes up twice as often. */
export const PIN_COLORS: readonly string[] = Object.freeze(['#b3141b', '#c99a1a', '#2f6b3a', '#b3141b']);

export const MAIN_MOUNT_SEED = 401;
export const INFO_SLIP_PIN_SEED = 402;
export const WINDOW_MOUNT_SEED = 410;
export const ANCHOR_PIN_SEED = 420;

export interface MountSpec {
  kind: 'magnet' | 'pin';
  point: Point;
  color: string;
  /** Extra pins where a thread attaches carry the node name `anchor-pin`. */
  anchorPin: boolean;
}

function mount(theme: Theme, id: string, point: Point, seed: number, anchorPin = false): MountSpec {
  return theme.mount === 'magnet'
    ? { kind: 'magnet', point, color: pickColor(MAGNET_COLORS, id, seed), anchorPin }
    : { kind: 'pin', point, color: pickColor(PIN_COLORS, id, seed), anchorPin };
}

/**
 * The mounts of one element in drawing order (the cork photo's tape is drawn
 * before them). `anchorPins` are the board points where threads attach at an
 * anchor or a hanging note; `hasNotes` whether a person card's person has notes.
 */
export function elementMounts(
  element: CardElement,
  theme: Theme,
  anchorPins: readonly Point[] = [],
  hasNotes = true,
): MountSpec[] {
  const main = pinPoint(element);
  const mounts = [mount(theme, element.id, main, MAIN_MOUNT_SEED)];
  let extra = 0;
  for (const point of anchorPins) {
    if (Math.abs(point.x - main.x) <= 1 && Math.abs(point.y - main.y) <= 1) continue;
    mounts.push(mount(theme, element.id, point, ANCHOR_PIN_SEED + extra, true));
    extra += 1;
  }
  if (element.kind === 'mapWindow' || element.kind === 'timelineWindow') {
    windowMountPoints(element, theme.id).forEach((local, n) => {
      mounts.push(mount(theme, element.id, localToWorld(element, local), WINDOW_MOUNT_SEED + n));
    });
  }
  if (theme.mount === 'pin' && element.kind === 'person') {
    const slipPin = infoSlipPinPoint(element, hasNotes);
    if (slipPin !== null) {
      mounts.push({
        kind: 'pin',
        point: localToWorld(element, slipPin),
        color: pickColor(PIN_COLORS, element.id, INFO_SLIP_PIN_SEED),
        anchorPin: false,
      });
    }
  }
  return mounts;
}

/** Whether the element carries a strip of tape: photos framed as polaroids. */
export function hasTape(element: CardElement, theme: Theme): boolean {
  return element.kind === 'photo' && theme.photo.frame === 'polaroid';
}
