// Geometry of the cork person card: the photo print, the info slip and the
// height under which a hanging note starts. All rectangles are in the
// element's frame, each rotated about its own top-left corner.
import type { PersonCardElement, Point } from '../model/boardRecords';
import { isFieldShown } from './cardFields';

export interface CardRect {
  x: number;
  y: number;
  width: number;
  height: number;
  rotation: number;
}

type Sized = Pick<PersonCardElement, 'kind' | 'display' | 'width' | 'height' | 'shown'>;

const rect = (x: number, y: number, width: number, height: number, rotation: number): CardRect => ({
  x,
  y,
  width,
  height,
  rotation,
});

export function cardPhotoRect(element: Sized): CardRect {
  const { width: W, height: H } = element;
  if (element.display === 'basic') return rect(0, 0, 0.84 * W, 0.78 * H, -1.5);
  if (element.display === 'full') return rect(4, 0, 0.58 * W, 0.51 * H, -3);
  return rect(0, 0, W, H, 0);
}

const shows = (element: Sized, key: string): boolean => isFieldShown(element, key);

export function hasInfoFields(element: Sized): boolean {
  return shows(element, 'family') || shows(element, 'nationality') || shows(element, 'phone');
}

/**
 * The torn info slip, or null. `hasNotes` says whether the person has notes,
 * so that a shown but empty notes field makes no slip.
 */
export function cardInfoBox(element: Sized, hasNotes = true): CardRect | null {
  const { width: W, height: H } = element;
  if (element.display === 'basic') {
    if (!shows(element, 'family') && !shows(element, 'phone')) return null;
    return rect(0.22 * W, 0.75 * H, 0.76 * W, 0.24 * H, 3);
  }
  if (element.display === 'full') {
    const info = hasInfoFields(element);
    const lower = shows(element, 'relations') || (shows(element, 'notes') && hasNotes);
    if (!info && !lower) return null;
    const top = info ? 56 : Math.round(0.51 * H) - 4;
    return rect(12, top, W - 16, H - top - 4, 1.5);
  }
  return null;
}

/** The visible height of the card, under which a hanging note starts. */
export function personCardHeight(element: Sized, hasNotes = true): number {
  if (cardInfoBox(element, hasNotes) !== null) return element.height;
  const photo = cardPhotoRect(element);
  return Math.min(element.height, Math.round(photo.y + photo.height) + 10);
}

/** Where the pin holding the info slip stands, in the element's frame (the slip's own rotation left out). */
export function infoSlipPinPoint(element: Sized, hasNotes = true): Point | null {
  const box = cardInfoBox(element, hasNotes);
  if (box === null) return null;
  if (element.display === 'full') return { x: box.x + box.width - 30, y: box.y + 14 };
  return { x: box.x + box.width / 2, y: box.y + 10 };
}
