// The places a map shows, each where it stands in the layer's frame, and a
// grid of them, so that the places near a window are found without walking
// every place of the map.
import type { Point } from '../model/boardRecords';
import { polygonCentroid } from '../model/placeLocation';
import { placeDisplayName, placeIcon } from '../model/placeVocabulary';
import type { Place } from '../model/registryRecords';
import { boxGrid, type BoxGrid } from './boxGrid';
import { pointsBox, type FrameBox } from './mapCulling';
import { PLATE_MARGIN } from './placeLabelPlates';

export interface PlaceCandidate {
  id: string;
  /** Where it stands in the layer's frame. */
  fx: number;
  fy: number;
  name: string;
  place: Place;
  area: readonly Point[] | null;
  /** An area's box in the frame. */
  box: FrameBox | null;
}

export function placeCandidates(shown: readonly Place[], project: (p: Point) => Point, labelScale: number): PlaceCandidate[] {
  return shown.map((place) => {
    const area = place.location?.area && place.location.area.length > 0 ? place.location.area : null;
    if (area) {
      const c = project(polygonCentroid(area));
      const box = pointsBox(area, project, 8);
      return { id: place.id, fx: c.x, fy: c.y - 15 * labelScale, name: `${placeIcon(place)} ${placeDisplayName(place)}`, place, area, box };
    }
    const p = project(place.location!.point);
    return { id: place.id, fx: p.x, fy: p.y, name: placeDisplayName(place), place, area: null, box: null };
  });
}

/** A grid of the candidates' points and areas' boxes. */
export function placeGrid(candidates: readonly PlaceCandidate[]): BoxGrid {
  return boxGrid(
    candidates.map(({ fx, fy, box }) =>
      box
        ? { left: Math.min(box.left, fx), top: Math.min(box.top, fy), right: Math.max(box.right, fx), bottom: Math.max(box.bottom, fy) }
        : { left: fx, top: fy, right: fx, bottom: fy },
    ),
  );
}

/**
 * The window grown by the reach of a name plate, so that every place whose
 * pin or plate may be laid out for the window lies in it.
 */
export function plateReach(window: FrameBox, labelScale: number, pinScale: number): FrameBox {
  const o = PLATE_MARGIN * Math.max(labelScale, pinScale);
  const side = o + 90 * labelScale + 1;
  return { left: window.left - side, top: window.top - o - 1, right: window.right + side, bottom: window.bottom + o + 25 * labelScale + 1 };
}
