// A basemap without tiles: the map's square in the board colour with a line
// every 500 world units, labelled with its coordinate, and a hint that the
// basemap is missing.
import { memo } from 'react';
import { Group, Line, Rect, Text } from 'react-konva';
import type { Basemap } from '../model/basemaps';
import { useTheme } from '../ui/useTheme';
import { worldToMapPx, type MapRect } from './mapProjection';

export const GRID_STEP = 500;
export const NO_BASEMAP_MESSAGE = 'Brak podkładu — zobacz README: Mapy';

interface GridFallbackLayerProps {
  basemap: Basemap;
  rect: MapRect;
  scale: number;
  /** The hint in the lower-left corner instead of the middle. */
  cornerHint: boolean;
}

function GridFallbackLayerImpl({ basemap, rect, scale, cornerHint }: GridFallbackLayerProps) {
  const { theme } = useTheme();
  const m = 12 / scale;
  const ink = theme.id === 'crime' ? '#3b2410' : '#556070';
  const gridColor = theme.board.gridColor ?? 'rgba(0,0,0,0.25)';
  const { minX, maxX, minY, maxY } = basemap.world;
  const size = basemap.sizePx;
  const lines = [];
  for (let wx = Math.ceil(minX / GRID_STEP) * GRID_STEP; wx <= maxX; wx += GRID_STEP) {
    const x = worldToMapPx(basemap, { x: wx, y: maxY }).x;
    if (x < rect.x || x > rect.x + rect.width) continue;
    lines.push(
      <Line key={`x${wx}`} points={[x, 0, x, size]} stroke={gridColor} strokeWidth={1 / scale} perfectDrawEnabled={false} />,
      <Text key={`tx${wx}`} x={x + m / 3} y={rect.y + m / 3} text={String(wx)} fontSize={m} fill={ink} />,
    );
  }
  for (let wy = Math.ceil(minY / GRID_STEP) * GRID_STEP; wy <= maxY; wy += GRID_STEP) {
    const y = worldToMapPx(basemap, { x: minX, y: wy }).y;
    if (y < rect.y || y > rect.y + rect.height) continue;
    lines.push(
      <Line key={`y${wy}`} points={[0, y, size, y]} stroke={gridColor} strokeWidth={1 / scale} perfectDrawEnabled={false} />,
      <Text key={`ty${wy}`} x={rect.x + m / 3} y={y + m / 3} text={String(wy)} fontSize={m} fill={ink} />,
    );
  }
  const hint = cornerHint
    ? { x: rect.x + m / 2, y: rect.y + rect.height - 1.5 * m, fontSize: 0.9 * m, opacity: 0.8 }
    : { x: rect.x + rect.width / 2 - 17.5 * m, y: rect.y + rect.height / 2, fontSize: 1.6 * m, opacity: 1 };
  return (
    <Group name="map-grid-fallback" x={-rect.x * scale} y={-rect.y * scale} scaleX={scale} scaleY={scale} listening={false}>
      <Rect width={size} height={size} fill={theme.board.background} perfectDrawEnabled={false} />
      {lines}
      <Text name="map-no-basemap" {...hint} text={NO_BASEMAP_MESSAGE} fill={ink} />
    </Group>
  );
}

export const GridFallbackLayer = memo(GridFallbackLayerImpl);
