// A small picture of a map's whole world, without its place pins.
import { Layer, Stage } from 'react-konva';
import { getOwn } from '../model/recordHelpers';
import type { MapDocument } from '../model/registryRecords';
import { MapView } from '../maps/MapView';
import { fitWorldView } from '../maps/mapView';
import { useBasemaps } from '../maps/useBasemaps';

export const MAP_THUMB_SIZE = Object.freeze({ width: 56, height: 42 });

export function MapThumb({ map }: { map: MapDocument }) {
  const basemap = getOwn(useBasemaps(), map.basemap);
  const { width, height } = MAP_THUMB_SIZE;
  return (
    <span className="mi-thumb" aria-hidden="true">
      {basemap !== undefined && (
        <Stage width={width} height={height} listening={false}>
          <Layer listening={false}>
            <MapView map={map} view={fitWorldView(basemap, MAP_THUMB_SIZE)} width={width} height={height} showPlaces={false} />
          </Layer>
        </Stage>
      )}
    </span>
  );
}
