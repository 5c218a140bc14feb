// The view of one open map document: the canvas with the map, the handles
// of the selection and the drafts of the tools, the pending-pin banner, the
// tool bar, the persons' routes with the time slider, the inline editors of
// map texts and new places' names, and the drop of a place from the library.
import type Konva from 'konva';
import { useEffect, useMemo, useRef, useState } from 'react';
import { Layer, Stage } from 'react-konva';
import { activeDocumentStore } from '../model/activeDocumentStore';
import type { Basemap } from '../model/basemaps';
import { getOwn } from '../model/recordHelpers';
import type { MapDocument } from '../model/registryRecords';
import { onMapContextMenu } from '../board/menus/onMapContextMenu';
import { useAccentColor } from '../ui/useAccentColor';
import { useSpaceHeld } from '../ui/useSpaceHeld';
import { BtsInfoBubble } from './BtsInfoBubble';
import { MapBtsButtons } from './MapBtsButtons';
import { MapDraftLayer } from './MapDraftLayer';
import { mapEditorStore, useMapEditor } from '../maps/mapEditorStore';
import { MapSizeHandleLayer, MapVertexLayer } from './MapHandleLayers';
import { isResizableShape, sizeHandleAnchor } from '../maps/mapPointerGeometry';
import { useMapPlaces } from '../maps/mapPlaces';
import { makeMapProjector, type Size } from '../maps/mapProjection';
import { useMaps } from '../maps/mapsStore';
import { MapShapeProperties } from './MapShapeProperties';
import { MapTextEditOverlay } from './MapTextEditOverlay';
import { MapTitleBox } from './MapTitleBox';
import { MapToolbar } from './MapToolbar';
import { MapBasemapView, MapView } from '../maps/MapView';
import { keepViewInWorld, soundMapView } from '../maps/mapView';
import { PersonRoutesPanel } from './PersonRoutesPanel';
import { PlaceNamingOverlay } from './PlaceNamingOverlay';
import { SnippetMenu } from './SnippetMenu';
import { mapShowsPlace } from '../maps/placeMembership';
import { stageEvent, useMapPointer } from './useMapPointer';
import { useBasemaps } from '../maps/useBasemaps';
import { useElementSize } from '../ui/useElementSize';
import { TimeSlider } from './TimeSlider';
import { useMapPlaceDrop } from './useMapPlaceDrop';
import { useMapTimeFilter } from './useMapTimeFilter';
import { usePersonRoutes } from './usePersonRoutes';

export const PIN_BANNER = 'Kliknij miejsce na mapie… (Esc anuluje)';

export function MapEditor({ mapId }: { mapId: string }) {
  const map = useMaps((state) => getOwn(state.maps, mapId));
  const basemap = useBasemaps();
  const current = map ? getOwn(basemap, map.basemap) : undefined;
  useMapEditorEffects(mapId, map?.basemap ?? null, current);
  if (!map) return null;
  return (
    <section className="map-editor" data-testid="map-editor" aria-label="Edytor mapy">
      {current && <MapEditorCanvas map={map} basemap={current} />}
    </section>
  );
}

/** The view kept inside the world, a stale pin cleared, and the filter and pin left behind on unmount. */
function useMapEditorEffects(mapId: string, basemapId: string | null, basemap: Basemap | undefined): void {
  useEffect(() => {
    if (!basemap) return;
    const map = getOwn(useMaps.getState().maps, mapId);
    if (!map) return;
    // A view that is only mended for showing stays as stored.
    const shown = soundMapView(map.view, basemap);
    const kept = keepViewInWorld(shown, basemap);
    if (kept !== shown) useMaps.getState().setMapView(mapId, kept);
  }, [mapId, basemapId, basemap]);

  const places = useMapPlaces();
  const pinPlaceId = useMapEditor((s) => s.pinPlaceId);
  useEffect(() => {
    if (pinPlaceId !== null && getOwn(places, pinPlaceId) === undefined) mapEditorStore.getState().setPinPlaceId(null);
  }, [pinPlaceId, places]);

  useEffect(
    () => () => {
      const editor = mapEditorStore.getState();
      editor.setUntil(null);
      editor.setVisibleIds(null);
      if (editor.pinPlaceId !== null && activeDocumentStore.getState().doc?.kind !== 'map') editor.setPinPlaceId(null);
    },
    [],
  );
}

function cursorFor(panning: boolean, spaceHeld: boolean, drawing: boolean, overHandle: boolean): string {
  if (panning) return 'grabbing';
  if (spaceHeld) return 'grab';
  if (overHandle) return 'nesw-resize';
  return drawing ? 'crosshair' : 'default';
}

function MapEditorCanvas({ map: stored, basemap }: { map: MapDocument; basemap: Basemap }) {
  // The map as the editor shows it and its parts read it: its view within the editor's bounds.
  const view = useMemo(() => soundMapView(stored.view, basemap), [stored.view, basemap]);
  const map = useMemo(() => (view === stored.view ? stored : { ...stored, view }), [stored, view]);
  const canvas = useRef<HTMLDivElement>(null);
  const stage = useRef<Konva.Stage>(null);
  const size: Size = useElementSize(canvas);
  const space = useSpaceHeld(canvas);
  const accent = useAccentColor();
  const places = useMapPlaces();
  const [overHandle, setOverHandle] = useState(false);
  const tool = useMapEditor((s) => s.tool);
  const selection = useMapEditor((s) => s.selection);
  const editingId = useMapEditor((s) => s.editingId);
  const pinPlaceId = useMapEditor((s) => s.pinPlaceId);
  const areaDraft = useMapEditor((s) => s.areaDraft);
  const snippet = useMapEditor((s) => s.snippet);
  const color = useMapEditor((s) => s.color);
  const width = useMapEditor((s) => s.width);
  const visibleIds = useMapEditor((s) => s.visibleIds);
  const until = useMapEditor((s) => s.until);
  const personRoutes = usePersonRoutes(map, until);
  const timeFilter = useMapTimeFilter(map, personRoutes.stayTimes);
  const placeDrop = useMapPlaceDrop(stage, map.id, basemap, map.view, size);
  const pointer = useMapPointer(canvas, map.id, basemap, size, space.current, visibleIds);
  const toScreen = useMemo(() => makeMapProjector(basemap, map.view, size), [basemap, map.view, size]);

  const single = selection.length === 1 ? selection[0] : null;
  const sizeShape = single !== null ? map.shapes.find((shape) => shape.id === single) : undefined;
  const showSizeHandle =
    editingId === null &&
    tool === 'select' &&
    isResizableShape(sizeShape) &&
    (visibleIds === null || visibleIds.has(sizeShape.id));
  const vertexPlace = single?.startsWith('place:') ? getOwn(places, single.slice('place:'.length)) : undefined;
  const vertexArea = vertexPlace?.location?.area;
  const showVertices =
    editingId === null &&
    tool === 'select' &&
    pinPlaceId === null &&
    vertexArea !== undefined &&
    vertexArea.length > 0 &&
    mapShowsPlace(map, vertexPlace);
  const handleOver = showSizeHandle && overHandle;
  // A handle that goes away under the pointer sends no leave.
  useEffect(() => {
    if (!showSizeHandle) setOverHandle(false);
  }, [showSizeHandle]);

  return (
    <>
      <div
        ref={canvas}
        className="map-canvas"
        data-testid="map-canvas"
        style={{ cursor: cursorFor(pointer.panning, space.held, tool !== 'select' || pinPlaceId !== null, handleOver) }}
        onContextMenu={(event) => onMapContextMenu(event, stage.current, basemap, map.id, size)}
        onDragOver={placeDrop.onDragOver}
        onDrop={placeDrop.onDrop}
      >
        {size.width > 0 && (
          <Stage
            ref={stage}
            width={size.width}
            height={size.height}
            onMouseDown={(event) => pointer.onMouseDown(stageEvent(event))}
            onDblClick={(event) => pointer.onDblClick(stageEvent(event))}
            onWheel={(event) => pointer.onWheel(stageEvent(event))}
          >
            <Layer name="map-tiles-layer" listening={false}>
              <MapBasemapView map={map} view={map.view} width={size.width} height={size.height} interactive />
            </Layer>
            <Layer name="map-layer">
              <MapView
                map={map}
                view={map.view}
                width={size.width}
                height={size.height}
                interactive
                withBasemap={false}
                holdView
                selection={selection}
                showPlaces={map.showPlaces !== false}
                visibleShapeIds={visibleIds ?? undefined}
                route={timeFilter.route}
                personRoutes={personRoutes.routes}
              />
            </Layer>
            {showSizeHandle && (
              <MapSizeHandleLayer at={sizeHandleAnchor(sizeShape, toScreen)} accent={accent} onHover={setOverHandle} />
            )}
            {showVertices && <MapVertexLayer vertices={vertexArea.map(toScreen)} accent={accent} />}
            <MapDraftLayer
              preview={pointer.preview}
              areaDraft={areaDraft}
              snippet={snippet}
              color={color}
              width={width}
              accent={accent}
              toScreen={toScreen}
            />
          </Stage>
        )}
      </div>
      <MapTitleBox map={map} />
      {pinPlaceId !== null && (
        <div className="map-pin-banner" role="status">
          {PIN_BANNER}
        </div>
      )}
      {snippet && size.width > 0 && (
        <SnippetMenu
          map={map}
          basemap={basemap}
          size={size}
          snippet={snippet}
          extras={{ visibleShapeIds: visibleIds ?? undefined, route: timeFilter.route, personRoutes: personRoutes.routes }}
        />
      )}
      <MapToolbar map={map} extra={<MapBtsButtons map={map} />} />
      <BtsInfoBubble />
      <div className="board-side routes-side">
        <PersonRoutesPanel mapId={map.id} rows={personRoutes.rows} />
      </div>
      {timeFilter.open && timeFilter.times.length > 0 && (
        <TimeSlider times={timeFilter.times} value={until} onChange={(value) => mapEditorStore.getState().setUntil(value)} />
      )}
      <MapShapeProperties map={map} />
      {size.width > 0 && <MapTextEditOverlay map={map} basemap={basemap} size={size} />}
      {size.width > 0 && <PlaceNamingOverlay map={map} basemap={basemap} size={size} />}
    </>
  );
}
