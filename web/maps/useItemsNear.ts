// The items of a map near its view: the shapes whose box meets the window
// and the places whose area, pin or name plate may be drawn for it, found in
// grids of their boxes, which are made again only when the items or the
// scale change.
import { useMemo } from 'react';
import type { Point } from '../model/boardRecords';
import type { MapDocument, Place } from '../model/registryRecords';
import { boxGrid } from './boxGrid';
import { shapeFrameBox, type FrameBox } from './mapCulling';
import { mapSymbolScale } from './mapSymbols';
import type { WindowItems } from './mountQueue';
import { placeCandidates, placeGrid, plateReach, type PlaceCandidate } from './placeCandidates';
import { placesOnMap } from './placeMembership';

interface ItemsNearInput {
  map: MapDocument;
  places: Readonly<Record<string, Place>>;
  project: (p: Point) => Point;
  window: FrameBox;
  visibleShapeIds: ReadonlySet<string> | undefined;
  showPlaces: boolean;
  onlyPlaceId: string | undefined;
}

export interface ItemsNear {
  items: WindowItems;
  /** Every shape's box in the frame, by index. */
  shapeBoxes: readonly FrameBox[];
  /** Every place the map shows, where it stands in the frame, by index. */
  candidates: readonly PlaceCandidate[];
}

const NONE: readonly number[] = [];

export function useItemsNear(input: ItemsNearInput): ItemsNear {
  const { map, places, project, window, visibleShapeIds, showPlaces, onlyPlaceId } = input;
  const shapes = map.shapes;
  const shapeBoxes = useMemo(() => shapes.map((shape) => shapeFrameBox(shape, project)), [shapes, project]);
  const shapeGrid = useMemo(() => boxGrid(shapeBoxes), [shapeBoxes]);
  const shapesNear = useMemo(() => {
    const found = shapeGrid.query(window);
    return visibleShapeIds ? found.filter((index) => visibleShapeIds.has(shapes[index].id)) : found;
  }, [shapeGrid, window, visibleShapeIds, shapes]);

  const labelScale = mapSymbolScale(map.placeLabelScale);
  const pinScale = mapSymbolScale(map.placePinScale);
  const shown = useMemo(() => {
    if (!showPlaces) return [];
    const all = placesOnMap(map, places);
    return onlyPlaceId === undefined ? all : all.filter((place) => place.id === onlyPlaceId);
  }, [map, places, onlyPlaceId, showPlaces]);
  const candidates = useMemo(() => placeCandidates(shown, project, labelScale), [shown, project, labelScale]);
  const grid = useMemo(() => placeGrid(candidates), [candidates]);
  const placesNear = useMemo(
    () => (candidates.length === 0 ? NONE : grid.query(plateReach(window, labelScale, pinScale))),
    [grid, window, labelScale, pinScale, candidates],
  );
  const items = useMemo(() => ({ shapes: shapesNear, places: placesNear }), [shapesNear, placesNear]);
  return { items, shapeBoxes, candidates };
}
