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
import type { MapDocument } from '../model/registryRecords';
import { boxesMeet, type FrameBox } from './mapCulling';
import { useMapTimeLabels } from './mapLayerHooks';
import { mapSymbolScale, PLACE_DOT_LIMIT, PLACE_SHADOW_LIMIT } from './mapSymbols';
import type { PlaceCandidate as Candidate } from './placeCandidates';
import { pictureLabelPlates, placeLabelPlates } from './placeLabelPlates';
import { PlaceArea, PlaceDot, placeItem, PlaceMarker, PlacePlate } from './PlaceSymbols';

interface PlacesLayerProps {
  map: MapDocument;
  /**
   * The places to draw, in the order of the map's list of shown places, where
   * they stand in the frame (see `placeCandidates`): at least those whose pin
   * or plate may be laid out for `picture` (or the viewport) and whose area
   * meets `window`.
   */
  candidates: readonly Candidate[];
  /** When given, only these of the candidates (by id) are mounted yet; the plates are laid out for all. */
  mountedIds?: ReadonlySet<string>;
  /** World → the layer's frame; the screen's top-left corner lies at `origin` in that frame. */
  project: (p: Point) => Point;
  origin: Point;
  width: number;
  height: number;
  selection: ReadonlySet<string>;
  accent: string;
  interactive: boolean;
  /** Area places are drawn only where they meet this box of the frame. */
  window: FrameBox;
  /** A box of the frame around the viewport whose pins and plates are drawn as well. */
  picture?: FrameBox;
  /** Only pins on the screen answer the pointer (the others are drawn for a picture). */
  hitOnScreen?: boolean;
}

const screenBox = (box: FrameBox, origin: Point) => ({
  left: box.left - origin.x,
  top: box.top - origin.y,
  right: box.right - origin.x,
  bottom: box.bottom - origin.y,
});

const onlyView = <T,>(plated: T[]) => ({ plated, inView: plated.length });

function PlacesLayerImpl(props: PlacesLayerProps) {
  const { map, candidates, project, origin, width, height, selection, accent, interactive, window, picture } = props;
  const pinScale = mapSymbolScale(map.placePinScale);
  const labelScale = mapSymbolScale(map.placeLabelScale);
  const labels = useMapTimeLabels(map.id);
  const { x: ox, y: oy } = origin;
  const { plated, inView } = useMemo(() => {
    const points = candidates.map((c) => ({ id: c.id, x: c.fx - ox, y: c.fy - oy, name: c.name, candidate: c }));
    return picture
      ? pictureLabelPlates(points, width, height, screenBox(picture, { x: ox, y: oy }), labelScale, pinScale)
      : onlyView(placeLabelPlates(points, width, height, labelScale, pinScale));
  }, [candidates, ox, oy, width, height, picture, labelScale, pinScale]);
  const mountedIds = props.mountedIds;
  const isMounted = (c: Candidate): boolean => mountedIds === undefined || mountedIds.has(c.id);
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
      {candidates.map((c) =>
        c.area === null || c.box === null || !boxesMeet(c.box, window) || !isMounted(c) ? null : (
          <PlaceArea
            key={c.id}
            mapId={map.id}
            place={c.place}
            area={c.area}
            project={project}
            selected={selection.has(placeItem(c.id))}
            accent={accent}
            interactive={interactive}
          />
        ),
      )}
      {plated.map(({ candidate: c, plate }) =>
        !isMounted(c) ? null : dots ? (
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
