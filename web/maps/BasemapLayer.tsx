// The basemap under a map: the tiles of the map's style (the first style when
// the basemap lacks it, so "" means the first), or the coordinate grid for a
// basemap without tiles.
import type { Basemap, BasemapStyle } from '../model/basemaps';
import type { MapRect } from './mapProjection';
import { GridFallbackLayer } from './GridFallbackLayer';
import { STILL_TILE_BLEED_PX, TILE_BLEED_PX, TileLayer } from './TileLayer';

export function basemapStyle(basemap: Basemap, styleId: string): BasemapStyle | undefined {
  return basemap.styles.find((style) => style.id === styleId) ?? basemap.styles[0];
}

interface BasemapLayerProps {
  basemap: Basemap;
  styleId: string;
  rect: MapRect;
  scale: number;
  interactive: boolean;
  detail: number;
}

export function BasemapLayer({ basemap, styleId, rect, scale, interactive, detail }: BasemapLayerProps) {
  const style = basemapStyle(basemap, styleId);
  if (style === undefined) return <GridFallbackLayer basemap={basemap} rect={rect} scale={scale} cornerHint={!interactive} />;
  return (
    <TileLayer
      basemap={basemap}
      style={style}
      rect={rect}
      scale={scale}
      bleed={interactive ? TILE_BLEED_PX : STILL_TILE_BLEED_PX}
      detail={detail}
    />
  );
}
