// What a card really covers, as polygons: used by the thread layering, the
// focus glow around a card and fitting every card into view.
import { localToWorld } from '../model/boardGeometry';
import type { CardElement, Point } from '../model/boardRecords';
import { personsStore } from '../registry/personsStore';
import type { Theme } from '../ui/themes';
import { isFieldShown } from './cardFields';
import { cardInfoBox, cardPhotoRect, type CardRect } from './personCardGeometry';
import { hasPersonNotes } from './personNotes';

/** The 4 corners of a rectangle rotated about its own top-left corner, in the element's frame. */
export function rectCorners(r: CardRect): Point[] {
  const angle = (r.rotation * Math.PI) / 180;
  const c = Math.cos(angle);
  const s = Math.sin(angle);
  const corner = (px: number, py: number): Point => ({ x: r.x + px * c - py * s, y: r.y + px * s + py * c });
  return [corner(0, 0), corner(r.width, 0), corner(r.width, r.height), corner(0, r.height)];
}

/** Polygons (4 points each) in the element's frame. */
export function cardOutlines(element: CardElement, theme: Theme): Point[][] {
  const W = element.width;
  const H = element.height;
  if (theme.id === 'crime') {
    if (element.kind === 'person' && element.display !== 'photo') {
      const outlines = [rectCorners(cardPhotoRect(element))];
      const info = cardInfoBox(element, hasPersonNotes(personsStore.getState().persons, element.personId));
      if (info !== null) outlines.push(rectCorners(info));
      return outlines;
    }
    if (element.kind === 'placeCard' && element.display === 'basic') {
      const outlines = [rectCorners({ x: 0, y: 0, width: 0.8 * W, height: 0.78 * H, rotation: -1.5 })];
      if (isFieldShown(element, 'category')) {
        outlines.push(rectCorners({ x: 0.24 * W, y: 0.7 * H, width: 0.76 * W, height: 0.3 * H, rotation: 2 }));
      }
      return outlines;
    }
  }
  return [rectCorners({ x: 0, y: 0, width: W, height: H, rotation: 0 })];
}

/** The same polygons in board coordinates. */
export function cardOutlinesWorld(element: CardElement, theme: Theme): Point[][] {
  return cardOutlines(element, theme).map((polygon) => polygon.map((point) => localToWorld(element, point)));
}
