// The basemap's tiles for the view: the map's square in the tile background
// colour, then every tile whose picture is known, enlarged by the bleed so
// that neighbours overlap instead of showing seams.
import { memo, useEffect, useMemo, useReducer, useState } from 'react';
import { Group, Image, Rect } from 'react-konva';
import type { Basemap, BasemapStyle } from '../model/basemaps';
import { tilesForView, tileScreenRect, type MapRect } from './mapProjection';
import { TILE_URL_PREFIX } from './tileCache';
import { TileLayerTable } from './tileLayerTable';

export const TILE_BACKGROUND = '#2b3340';
/** Extra width and height of every tile in the map editor; views that do not move use more. */
export const TILE_BLEED_PX = 0.5;
export const STILL_TILE_BLEED_PX = 4;

interface TileLayerProps {
  basemap: Basemap;
  style: BasemapStyle;
  rect: MapRect;
  scale: number;
  bleed: number;
  detail: number;
}

function TileLayerImpl({ basemap, style, rect, scale, bleed, detail }: TileLayerProps) {
  const [, redraw] = useReducer((n: number) => n + 1, 0);
  const [table] = useState(() => new TileLayerTable(redraw));
  useEffect(() => {
    table.attach();
    return () => table.detach();
  }, [table]);

  const tiles = tilesForView(basemap, style, rect, scale * Math.max(1, detail)).map((tile) => ({
    ...tile,
    url: TILE_URL_PREFIX + tile.url,
  }));
  const key = tiles.map((tile) => tile.url).join('|');
  const urls = useMemo(() => (key === '' ? [] : key.split('|')), [key]);
  useEffect(() => table.show(urls), [table, urls]);

  const side = Math.round(basemap.sizePx * scale);
  return (
    <Group name="map-tiles" listening={false}>
      <Rect
        x={Math.round(-rect.x * scale)}
        y={Math.round(-rect.y * scale)}
        width={side}
        height={side}
        fill={TILE_BACKGROUND}
        perfectDrawEnabled={false}
      />
      {tiles.map((tile) => {
        const picture = table.picture(tile.url);
        if (picture === null) return null;
        const at = tileScreenRect(tile, rect, scale);
        return (
          <Image
            key={tile.url}
            image={picture}
            x={at.x}
            y={at.y}
            width={at.width + bleed}
            height={at.height + bleed}
            perfectDrawEnabled={false}
          />
        );
      })}
    </Group>
  );
}

export const TileLayer = memo(TileLayerImpl);
