// "Mapa wszystkich miejsc": every registry place located on the chosen
// basemap, on a map that can be dragged and zoomed with the wheel. Until the
// first drag or wheel turn the whole world stays fitted to the canvas.
import { useMemo, useRef, useState, type PointerEvent as ReactPointerEvent, type WheelEvent } from 'react';
import { Layer, Stage } from 'react-konva';
import { BASEMAP_IDS, type BasemapId } from '../model/basemaps';
import type { MapViewport } from '../model/boardRecords';
import type { MapDocument } from '../model/registryRecords';
import { Modal } from '../ui/Modal';
import { useMapPlaces } from './mapPlaces';
import { fitWorldView, panView, zoomViewAt } from './mapView';
import { MapView } from './MapView';
import { useBasemaps } from './useBasemaps';
import { useElementSize } from '../ui/useElementSize';

export const ALL_PLACES_TITLE = 'Mapa wszystkich miejsc';

function allPlacesMap(basemap: BasemapId): MapDocument {
  return {
    id: 'all-places',
    caseId: '',
    name: ALL_PLACES_TITLE,
    basemap,
    style: '',
    showPlaces: true,
    showAllPlaces: true,
    placeIds: [],
    shapes: [],
    view: { center: { x: 0, y: 0 }, zoom: 0 },
    createdAt: 0,
    updatedAt: 0,
  };
}

export function AllPlacesMapDialog({ onClose }: { onClose(): void }) {
  const basemaps = useBasemaps();
  const places = useMapPlaces();
  const [basemapId, setBasemapId] = useState<BasemapId>('main');
  const [stored, setStored] = useState<MapViewport | null>(null);
  const canvas = useRef<HTMLDivElement>(null);
  const size = useElementSize(canvas);
  const basemap = basemaps[basemapId];
  const map = useMemo(() => allPlacesMap(basemapId), [basemapId]);
  const count = useMemo(
    () => Object.values(places).filter((place) => place.location?.basemap === basemapId).length,
    [places, basemapId],
  );
  const shown = stored ?? (size.width > 0 ? fitWorldView(basemap, size) : null);
  const drag = useRef<{ x: number; y: number; view: MapViewport } | null>(null);

  const onPointerDown = (event: ReactPointerEvent<HTMLDivElement>): void => {
    if (shown === null) return;
    drag.current = { x: event.clientX, y: event.clientY, view: shown };
    event.currentTarget.setPointerCapture?.(event.pointerId);
  };
  const onPointerMove = (event: ReactPointerEvent<HTMLDivElement>): void => {
    const start = drag.current;
    if (start === null) return;
    setStored(panView(start.view, basemap, size, event.clientX - start.x, event.clientY - start.y));
  };
  const onPointerUp = (): void => {
    drag.current = null;
  };
  const onWheel = (event: WheelEvent<HTMLDivElement>): void => {
    if (shown === null) return;
    const box = event.currentTarget.getBoundingClientRect();
    const cursor = { x: event.clientX - box.left, y: event.clientY - box.top };
    setStored(zoomViewAt(shown, basemap, size, cursor, event.deltaY));
  };

  return (
    <Modal label={ALL_PLACES_TITLE} className="all-places-map" onCancel={onClose}>
      <div className="apm-head">
        <h2>{ALL_PLACES_TITLE}</h2>
        <label>
          Podkład
          <select
            value={basemapId}
            onChange={(event) => {
              setBasemapId(event.target.value as BasemapId);
              setStored(null);
            }}
          >
            {BASEMAP_IDS.map((id) => (
              <option key={id} value={id}>
                {basemaps[id].label}
              </option>
            ))}
          </select>
        </label>
        <span className="apm-status" role="status">
          Miejsc: {count}
        </span>
      </div>
      <div
        ref={canvas}
        className="apm-canvas"
        onPointerDown={onPointerDown}
        onPointerMove={onPointerMove}
        onPointerUp={onPointerUp}
        onPointerCancel={onPointerUp}
        onWheel={onWheel}
      >
        {shown !== null && size.height > 0 && (
          <Stage width={size.width} height={size.height} listening={false}>
            <Layer listening={false}>
              <MapView map={map} view={shown} width={size.width} height={size.height} showPlaces />
            </Layer>
          </Stage>
        )}
      </div>
      <div className="modal-actions">
        <button type="button" onClick={onClose}>
          Zamknij
        </button>
      </div>
    </Modal>
  );
}
