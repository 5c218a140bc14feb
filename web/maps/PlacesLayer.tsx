// The registry places a map shows: every area first, then the name plates
// of the areas and the pins, upper ones first, so that lower pins lie over
// upper ones. Pins far outside the viewport are not drawn at all; for a
// picture of a larger box (see `usePanPicture`, `useMapViewHold`) the pins of
// the whole box are, those off the screen out of the hit graph. Where too
// many crowd the screen to be read, pins are dots without name plates, and
// only those on the screen are drawn.
import { memo, useMemo } from 'react';
import { Group } from 'react-konva';
import type { Point } from '../model/boardRecords';
import type { MapDocument, Place } from '../model/registryRecords';
import { polygonCentroid } from '../model/placeLocation';
import { placeDisplayName, placeIcon } from '../model/placeVocabulary';
import { boxesMeet, pointsBox, type FrameBox } from './mapCulling';
import { useMapTimeLabels } from './mapLayerSeams';
import { mapSymbolScale, PLACE_DOT_LIMIT, PLACE_SHADOW_LIMIT } from './mapSymbols';
import { pictureLabelPlates, placeLabelPlates } from './placeLabelPlates';
import { placesOnMap } from './placeMembership';
import { PlaceArea, PlaceDot, placeItem, PlaceMarker, PlacePlate } from './PlaceSymbols';

interface Candidate {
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

interface PlacesLayerProps {
  map: MapDocument;
  places: Readonly<Record<string, Place>>;
  /** World → the layer's frame; the screen's top-left corner lies at `origin` in that frame. */
  project: (p: Point) => Point;
  origin: Point;
  width: number;
  height: number;
  onlyPlaceId?: string;
  selection: ReadonlySet<string>;
  accent: string;
  interactive: boolean;
  /** Area places are drawn only where they meet this box of the frame. */
  window: FrameBox;
  /** A box of the frame around the viewport whose pins and plates are drawn as well. */
  picture?: FrameBox;
  /** Only the places before this index in the map's list of shown places are mounted yet. */
  limit?: number;
  /** Only pins on the screen answer the pointer (the others are drawn for a picture). */
  hitOnScreen?: boolean;
}

function candidatesOf(shown: readonly Place[], project: (p: Point) => Point, labelScale: number): Candidate[] {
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

const screenBox = (box: FrameBox, origin: Point) => ({
  left: box.left - origin.x,
  top: box.top - origin.y,
  right: box.right - origin.x,
  bottom: box.bottom - origin.y,
});

const onlyView = <T,>(plated: T[]) => ({ plated, inView: plated.length });

function PlacesLayerImpl(props: PlacesLayerProps) {
  const { map, places, project, origin, width, height, onlyPlaceId, selection, accent, interactive, window, picture } = props;
  const limit = props.limit ?? Infinity;
  const pinScale = mapSymbolScale(map.placePinScale);
  const labelScale = mapSymbolScale(map.placeLabelScale);
  const labels = useMapTimeLabels(map.id);
  const shown = useMemo(() => {
    const all = placesOnMap(map, places);
    return onlyPlaceId === undefined ? all : all.filter((place) => place.id === onlyPlaceId);
  }, [map, places, onlyPlaceId]);
  const all = useMemo(() => candidatesOf(shown, project, labelScale), [shown, project, labelScale]);
  const candidates = limit < all.length ? all.slice(0, limit) : all;
  const points = candidates.map((c) => ({ id: c.id, x: c.fx - origin.x, y: c.fy - origin.y, name: c.name, candidate: c }));
  const { plated, inView } = picture
    ? pictureLabelPlates(points, width, height, screenBox(picture, origin), labelScale, pinScale)
    : onlyView(placeLabelPlates(points, width, height, labelScale, pinScale));
  // Shadows follow the viewport's count alone, so that a picture looks like the view.
  const shadow = inView <= PLACE_SHADOW_LIMIT;
  // Too many to read: dots without plates.
  const dots = inView > PLACE_DOT_LIMIT;
  const reach = 60 * pinScale;
  const isOnScreen = (c: Candidate): boolean => {
    const x = c.fx - origin.x;
    const y = c.fy - origin.y;
    return x > -reach && x < width + reach && y > -reach && y < height + reach;
  };
  const listens = (c: Candidate): boolean => !props.hitOnScreen || isOnScreen(c);
  return (
    <Group name="places-layer" listening={interactive}>
      {candidates.map(({ place, area, box }) =>
        area === null || box === null || !boxesMeet(box, window) ? null : (
          <PlaceArea
            key={place.id}
            mapId={map.id}
            place={place}
            area={area}
            project={project}
            selected={selection.has(placeItem(place.id))}
            accent={accent}
            interactive={interactive}
          />
        ),
      )}
      {plated.map(({ candidate: c, plate }) =>
        dots ? (
          // A picture beyond the screen leaves out the dots: there are too many to draw.
          c.area !== null || !isOnScreen(c) ? null : (
            <PlaceDot
              key={c.id}
              mapId={map.id}
              place={c.place}
              x={c.fx}
              y={c.fy}
              pinScale={pinScale}
              selected={selection.has(placeItem(c.id))}
              accent={accent}
              interactive={interactive}
            />
          )
        ) : c.area !== null ? (
          plate ? (
            <Group key={`label:${c.id}`} name="area-label" x={c.fx} y={c.fy} listening={false}>
              <PlacePlate text={c.name} scale={labelScale} />
            </Group>
          ) : null
        ) : (
          <PlaceMarker
            key={c.id}
            mapId={map.id}
            place={c.place}
            name={c.name}
            x={c.fx}
            y={c.fy}
            plate={plate}
            shadow={shadow}
            pinScale={pinScale}
            labelScale={labelScale}
            selected={selection.has(placeItem(c.id))}
            time={labels.get(placeItem(c.id))}
            accent={accent}
            interactive={interactive}
            listening={listens(c)}
          />
        ),
      )}
    </Group>
  );
}

export const PlacesLayer = memo(PlacesLayerImpl);
