// The one component that draws a map: basemap, stations, shapes, places and
// routes, in that order, into a group of the canvas. Only the map editor's
// view listens to the pointer.
//
// Everything above the basemap is drawn in a frame of map pixels at the
// view's scale, and that frame is moved by the view's corner: panning moves
// one group and leaves the drawn items as they are, and a longer pan moves a
// picture of them instead (usePanPicture).
import type Konva from 'konva';
import { useMemo, useRef } from 'react';
import { Group, Image } from 'react-konva';
import type { MapViewport, Point } from '../model/boardRecords';
import { getOwn } from '../model/recordHelpers';
import type { MapDocument } from '../model/registryRecords';
import { useAccentColor } from '../ui/useAccentColor';
import { BasemapLayer } from './BasemapLayer';
import { BtsLayer } from './BtsLayer';
import { cullWindow, type FrameBox } from './mapCulling';
import { mapScale, visibleMapRect, worldToMapPx } from './mapProjection';
import { useMapPlaces } from './mapPlaces';
import { MapShapesLayer } from './MapShapesLayer';
import { PlacesLayer } from './PlacesLayer';
import { PersonRoutesLayer, RouteOverlay } from './RouteOverlay';
import type { MapRoute, PersonRoute } from './routeBadges';
import { useBasemaps } from './useBasemaps';
import { usePanPicture } from './usePanPicture';

export interface MapViewProps {
  map: MapDocument;
  view: MapViewport;
  width: number;
  height: number;
  interactive?: boolean;
  /** Shape ids and place items "place:<id>" drawn as selected. */
  selection?: readonly string[];
  showPlaces?: boolean;
  /** When given, only these shapes are drawn. */
  visibleShapeIds?: ReadonlySet<string>;
  route?: MapRoute;
  personRoutes?: readonly PersonRoute[];
  onlyPlaceId?: string;
  /** At least 1: finer tiles for an export at a higher pixel ratio. */
  tileDetail?: number;
}

const NO_SELECTION: ReadonlySet<string> = new Set();

/** The box of the last render while its edges stay the same, so that the layers given it need not render again. */
function useSameBox(box: FrameBox): FrameBox {
  const last = useRef(box);
  const old = last.current;
  if (old.left !== box.left || old.top !== box.top || old.right !== box.right || old.bottom !== box.bottom) last.current = box;
  return last.current;
}

/** The map record of the last render while only its view or its time stamp changed. */
function useSameContent(map: MapDocument): MapDocument {
  const last = useRef(map);
  const old = last.current;
  if (old !== map) {
    const keys = Object.keys(map) as (keyof MapDocument)[];
    const same =
      keys.length === Object.keys(old).length &&
      keys.every((key) => key === 'view' || key === 'updatedAt' || Object.is(map[key], old[key]));
    if (!same) last.current = map;
  }
  return last.current;
}

export function MapView(props: MapViewProps) {
  const { view, width, height, interactive = false, selection, showPlaces = props.map.showPlaces !== false } = props;
  const { visibleShapeIds, route, personRoutes, onlyPlaceId, tileDetail = 1 } = props;
  const map = useSameContent(props.map);
  const basemaps = useBasemaps();
  const basemap = getOwn(basemaps, map.basemap);
  const accent = useAccentColor();
  const places = useMapPlaces();
  const selected = useMemo(() => (selection && selection.length > 0 ? new Set(selection) : NO_SELECTION), [selection]);
  const scale = basemap ? mapScale(basemap, view.zoom) : 1;
  const project = useMemo(
    () =>
      basemap
        ? (p: Point): Point => {
            const q = worldToMapPx(basemap, p);
            return { x: q.x * scale, y: q.y * scale };
          }
        : (p: Point): Point => p,
    [basemap, scale],
  );
  const rect = basemap ? visibleMapRect(basemap, view, { width, height }) : { x: 0, y: 0, width, height };
  const origin = { x: rect.x * scale, y: rect.y * scale };
  const cull = useSameBox(cullWindow(origin, width, height));
  const content = useRef<Konva.Group>(null);
  const deps = [basemap, scale, width, height, map, places, selected, showPlaces, visibleShapeIds, route, personRoutes, onlyPlaceId, accent, interactive];
  const pan = usePanPicture({ deps, origin, width, height, window: cull }, content);
  const picture = pan.picture;
  const at = picture ? picture.at : origin;
  const drawnBox = picture ? picture.box : cull;
  const shot = picture?.shot ?? null;
  if (!basemap || !(width > 0) || !(height > 0)) return <Group name="map-view" listening={false} />;
  return (
    <Group name="map-view" listening={interactive}>
      <BasemapLayer basemap={basemap} styleId={map.style} rect={rect} scale={scale} interactive={interactive} detail={tileDetail} />
      <Group ref={content} name="map-content" x={-at.x} y={-at.y} visible={shot === null}>
        <BtsLayer bts={map.bts} project={project} listening={interactive} />
        <MapShapesLayer
          mapId={map.id}
          shapes={map.shapes}
          project={project}
          selection={selected}
          visibleShapeIds={visibleShapeIds}
          accent={accent}
          window={drawnBox}
        />
        {showPlaces && (
          <PlacesLayer
            map={map}
            places={places}
            project={project}
            origin={at}
            width={width}
            height={height}
            onlyPlaceId={onlyPlaceId}
            selection={selected}
            accent={accent}
            interactive={interactive}
            window={drawnBox}
            picture={picture?.box}
          />
        )}
        {route && <RouteOverlay route={route} project={project} color={accent} />}
        {personRoutes && <PersonRoutesLayer routes={personRoutes} project={project} />}
      </Group>
      {shot && (
        <Image
          name="map-picture"
          image={shot.canvas}
          x={shot.x - origin.x}
          y={shot.y - origin.y}
          width={shot.width}
          height={shot.height}
          listening={false}
          perfectDrawEnabled={false}
        />
      )}
    </Group>
  );
}
