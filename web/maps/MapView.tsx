// The one component that draws a map: basemap, stations, shapes, places and
// routes, in that order, into a group of the canvas. Only the map editor's
// view listens to the pointer.
//
// Everything above the basemap is drawn in a frame of map pixels at the
// view's scale, and that frame is moved by the view's corner: panning moves
// one group and leaves the drawn items as they are, and a longer pan moves a
// picture of them instead (usePanPicture). The map editor draws the basemap
// on a layer of its own (MapBasemapView), and holds its items while its view
// changes (useMapViewHold): a picture of them is moved and scaled instead.
//
// The view given is drawn through `soundMapView` within the widest bounds of
// any map view: a view read from a damaged record (a zoom or a centre that is
// not a number, a zoom past the bounds) is drawn as a sound one, by every
// layer alike, whoever hands it in.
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
import { soundMapView } from './mapView';
import { MIN_FIT_ZOOM } from './mapZoom';
import { useMapPlaces } from './mapPlaces';
import { MapShapesLayer } from './MapShapesLayer';
import { PlacesLayer } from './PlacesLayer';
import { PersonRoutesLayer, RouteOverlay } from './RouteOverlay';
import type { MapRoute, PersonRoute } from './routeBadges';
import { useBasemaps } from './useBasemaps';
import { usePanPicture } from './usePanPicture';
import { useMapViewHold } from './useMapViewHold';
import { useItemsNear } from './useItemsNear';
import { useMountBudget } from './useMountBudget';

export interface MapViewProps {
  map: MapDocument;
  /** Drawn as `soundMapView` within `MIN_FIT_ZOOM` makes it. */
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
  /** False: the basemap is drawn apart, by MapBasemapView. */
  withBasemap?: boolean;
  /** The items are held while the view changes (the map editor). */
  holdView?: boolean;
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

/** The basemap alone, for a layer of its own under a MapView drawn without it. */
export function MapBasemapView(props: Pick<MapViewProps, 'map' | 'view' | 'width' | 'height' | 'interactive' | 'tileDetail'>) {
  const { map, view, width, height, interactive = false, tileDetail = 1 } = props;
  const basemaps = useBasemaps();
  const basemap = getOwn(basemaps, map.basemap);
  if (!basemap || !(width > 0) || !(height > 0)) return null;
  const shown = soundMapView(view, basemap, MIN_FIT_ZOOM);
  const scale = mapScale(basemap, shown.zoom);
  const rect = visibleMapRect(basemap, shown, { width, height });
  return (
    <Group name="map-basemap" listening={false}>
      <BasemapLayer basemap={basemap} styleId={map.style} rect={rect} scale={scale} interactive={interactive} detail={tileDetail} />
    </Group>
  );
}

export function MapView(props: MapViewProps) {
  const { width, height, interactive = false, selection, showPlaces = props.map.showPlaces !== false } = props;
  const { visibleShapeIds, route, personRoutes, onlyPlaceId, tileDetail = 1, withBasemap = true, holdView = false } = props;
  const map = useSameContent(props.map);
  const basemaps = useBasemaps();
  const basemap = getOwn(basemaps, map.basemap);
  const view = basemap ? soundMapView(props.view, basemap, MIN_FIT_ZOOM) : props.view;
  const accent = useAccentColor();
  const places = useMapPlaces();
  const selected = useMemo(() => (selection && selection.length > 0 ? new Set(selection) : NO_SELECTION), [selection]);
  const liveScale = basemap ? mapScale(basemap, view.zoom) : 1;
  const rect = basemap ? visibleMapRect(basemap, view, { width, height }) : { x: 0, y: 0, width, height };
  const liveOrigin = { x: rect.x * liveScale, y: rect.y * liveScale };
  const content = useRef<Konva.Group>(null);
  const holdDeps = [basemap, width, height, map, places, selected, showPlaces, visibleShapeIds, route, personRoutes, onlyPlaceId, accent, interactive];
  const live = { origin: liveOrigin, scale: liveScale };
  const mounting = useRef(false);
  const hold = useMapViewHold({ enabled: holdView, deps: holdDeps, live, width, height, isMounting: () => mounting.current }, content);
  const scale = hold.laid.scale;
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
  const origin = hold.laid.origin;
  const cull = useSameBox(cullWindow(origin, width, height));
  const screenBox = useSameBox({ left: origin.x, top: origin.y, right: origin.x + width, bottom: origin.y + height });
  const deps = [...holdDeps, scale];
  const pan = usePanPicture({ deps, origin, width, height, window: cull, enabled: !holdView }, content);
  const picture = pan.picture;
  const at = picture ? picture.at : origin;
  const drawnBox = holdView ? cull : picture ? picture.box : cull;
  const shot = picture?.shot ?? null;
  // Only the items near the view are mounted; the editor mounts them a batch at a time, and shows them once all are.
  const near = useItemsNear({ map, places, project, window: drawnBox, visibleShapeIds, showPlaces, onlyPlaceId });
  const mounted = useMountBudget(
    { batched: holdView, key: map.id, items: near.items, layout: project, paused: hold.held },
    content,
  );
  mounting.current = mounted.isMounting;
  const candidates = near.candidates;
  const nearPlaces = near.items.places;
  const placesNear = useMemo(() => nearPlaces.map((index) => candidates[index]), [nearPlaces, candidates]);
  const mountedPlaces = useMemo(
    () => (mounted.places.length === nearPlaces.length ? undefined : new Set(mounted.places.map((index) => candidates[index].id))),
    [mounted.places, nearPlaces, candidates],
  );
  if (!basemap || !(width > 0) || !(height > 0)) return <Group name="map-view" listening={false} />;
  return (
    <Group name="map-view" listening={interactive}>
      {withBasemap && (
        <BasemapLayer basemap={basemap} styleId={map.style} rect={rect} scale={liveScale} interactive={interactive} detail={tileDetail} />
      )}
      <Group ref={content} name="map-content" x={-at.x} y={-at.y} visible={shot === null && !hold.held && !mounted.isMounting}>
        <BtsLayer bts={map.bts} project={project} listening={interactive} />
        <MapShapesLayer
          mapId={map.id}
          shapes={map.shapes}
          items={mounted.shapes}
          selection={selected}
          accent={accent}
          hitBox={holdView ? screenBox : undefined}
          boxes={near.shapeBoxes}
        />
        {showPlaces && (
          <PlacesLayer
            map={map}
            candidates={placesNear}
            mountedIds={mountedPlaces}
            project={project}
            origin={at}
            width={width}
            height={height}
            selection={selected}
            accent={accent}
            interactive={interactive}
            window={drawnBox}
            picture={holdView ? cull : picture?.box}
            hitOnScreen={holdView}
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
