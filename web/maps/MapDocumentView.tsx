// The open map document drawn at its own view. Until the map editor comes
// the map is only shown: nothing on it listens to the pointer.
import { useRef } from 'react';
import { Layer, Stage } from 'react-konva';
import { getOwn } from '../model/recordHelpers';
import { MapView } from './MapView';
import { useMaps } from './mapsStore';
import { useElementSize } from './useElementSize';

export function MapDocumentView({ mapId }: { mapId: string }) {
  const map = useMaps((state) => getOwn(state.maps, mapId));
  const container = useRef<HTMLDivElement>(null);
  const size = useElementSize(container);
  return (
    <section className="document-map map-document" aria-label="Mapa">
      <div ref={container} className="map-document-canvas">
        {map && size.width > 0 && size.height > 0 && (
          <Stage width={size.width} height={size.height} listening={false}>
            <Layer listening={false}>
              <MapView map={map} view={map.view} width={size.width} height={size.height} />
            </Layer>
          </Stage>
        )}
      </div>
    </section>
  );
}
