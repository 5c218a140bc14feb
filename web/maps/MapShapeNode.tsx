// One shape of a map. Symbols (markers, texts, stroke widths) keep their
// screen size; only the shape's points are projected.
import { memo } from 'react';
import { Arrow, Circle, Group, Line, Rect, Text } from 'react-konva';
import type { Point } from '../model/boardRecords';
import type { MapShape } from '../model/registryRecords';
import { contrastInk, hexToRgba } from './mapColors';
import { useMapItemFocus } from './mapLayerHooks';
import { MAP_TEXT_FONT, markerGlyph, markerSize, textBoxSize } from './mapSymbols';

export const FOCUS_DIM_OPACITY = 0.35;

/** The emphasis of an item related to the focused one. */
export function glowProps(accent: string) {
  return {
    name: 'focus-glow',
    stroke: accent,
    shadowColor: accent,
    shadowBlur: 10,
    shadowOpacity: 0.9,
    listening: false,
    perfectDrawEnabled: false,
  } as const;
}

interface MapShapeNodeProps {
  mapId: string;
  shape: MapShape;
  project: (p: Point) => Point;
  selected: boolean;
  accent: string;
  timeLabel: string | undefined;
  /** False for a shape wholly off the screen: it need not be drawn into the hit graph. */
  listening?: boolean;
}

function flat(points: readonly Point[], project: (p: Point) => Point): number[] {
  const out = new Array<number>(points.length * 2);
  points.forEach((p, i) => {
    const q = project(p);
    out[2 * i] = q.x;
    out[2 * i + 1] = q.y;
  });
  return out;
}

function MapShapeNodeImpl({ mapId, shape, project, selected, accent, timeLabel, listening = true }: MapShapeNodeProps) {
  const focus = useMapItemFocus(mapId, shape.id);
  const related = focus === 'related';
  const opacity = focus === 'dim' ? FOCUS_DIM_OPACITY : 1;

  if (shape.kind === 'text') {
    const at = project(shape.point);
    const box = textBoxSize(shape.text, shape.size);
    const frame = { x: -4, y: -4, width: box.width + 8, height: box.height + 8 };
    return (
      <Group name="map-shape" id={shape.id} listening={listening} x={at.x} y={at.y} opacity={opacity}>
        {related && <Rect {...frame} {...glowProps(accent)} strokeWidth={3} />}
        {selected && <Rect {...frame} stroke={accent} strokeWidth={2} dash={[5, 3]} listening={false} perfectDrawEnabled={false} />}
        <Text
          text={shape.text}
          fontFamily={MAP_TEXT_FONT}
          fontStyle="600"
          fontSize={shape.size}
          lineHeight={1.2}
          fill={shape.color}
          stroke={contrastInk(shape.color)}
          strokeWidth={3}
          fillAfterStrokeEnabled
          perfectDrawEnabled={false}
        />
      </Group>
    );
  }

  if (shape.kind === 'marker') {
    const at = project(shape.point);
    const s = markerSize(shape.size);
    const ink = contrastInk(shape.color);
    const hasLabel = shape.label !== '';
    return (
      <Group name="map-shape" id={shape.id} listening={listening} x={at.x} y={at.y} scaleX={s} scaleY={s} opacity={opacity}>
        {related && <Circle y={-22} radius={17} {...glowProps(accent)} strokeWidth={3} />}
        <Line points={[-7, -14, 7, -14, 0, 0]} closed fill={shape.color} stroke={ink} strokeWidth={1} perfectDrawEnabled={false} />
        <Circle y={-22} radius={12} fill={shape.color} stroke={ink} strokeWidth={2} perfectDrawEnabled={false} />
        <Text x={-12} y={-29} width={24} align="center" text={markerGlyph(shape.icon)} fontSize={13} listening={false} />
        {hasLabel && (
          <Text
            x={-100}
            y={4}
            width={200}
            align="center"
            text={shape.label}
            fontFamily={MAP_TEXT_FONT}
            fontStyle="600"
            fontSize={13}
            fill="#1c2738"
            stroke="#ffffff"
            strokeWidth={3}
            fillAfterStrokeEnabled
            perfectDrawEnabled={false}
          />
        )}
        {timeLabel !== undefined && <TimeLabel text={timeLabel} y={hasLabel ? 21 : 4} accent={accent} />}
        {selected && (
          <Circle y={-22} radius={17} stroke={accent} strokeWidth={3} dash={[5, 3]} listening={false} perfectDrawEnabled={false} />
        )}
      </Group>
    );
  }

  if (shape.kind === 'area') {
    const points = flat(shape.points, project);
    return (
      <Group name="map-shape" id={shape.id} listening={listening} opacity={opacity}>
        {related && <Line points={points} closed strokeWidth={6} {...glowProps(accent)} />}
        <Line
          points={points}
          closed
          fill={hexToRgba(shape.color, shape.opacity)}
          stroke={shape.color}
          strokeWidth={2}
          lineJoin="round"
          perfectDrawEnabled={false}
        />
        {selected && <Line points={points} closed stroke={accent} strokeWidth={7} opacity={0.5} listening={false} perfectDrawEnabled={false} />}
      </Group>
    );
  }

  const points = flat(shape.points, project);
  const stroke = {
    points,
    stroke: shape.color,
    strokeWidth: shape.width,
    lineCap: 'round',
    lineJoin: 'round',
    hitStrokeWidth: Math.max(12, shape.width + 6),
    perfectDrawEnabled: false,
  } as const;
  const head = 6 + 2 * shape.width;
  return (
    <Group name="map-shape" id={shape.id} listening={listening} opacity={opacity}>
      {related && <Line points={points} strokeWidth={shape.width + 6} lineCap="round" lineJoin="round" {...glowProps(accent)} />}
      {shape.kind === 'line' && shape.arrow ? (
        <Arrow {...stroke} fill={shape.color} pointerLength={head} pointerWidth={head} />
      ) : (
        <Line {...stroke} />
      )}
      {selected && (
        <Line
          points={points}
          stroke={accent}
          strokeWidth={shape.width + 8}
          opacity={0.45}
          lineCap="round"
          lineJoin="round"
          listening={false}
          perfectDrawEnabled={false}
        />
      )}
    </Group>
  );
}

export const MapShapeNode = memo(MapShapeNodeImpl);

/** The time of day of the earliest linked timeline item, under a marker or a pin. */
export function TimeLabel({ text, y, accent }: { text: string; y: number; accent: string }) {
  return (
    <Text
      name="marker-time"
      x={-50}
      y={y}
      width={100}
      align="center"
      text={text}
      fontFamily={MAP_TEXT_FONT}
      fontStyle="700"
      fontSize={12}
      fill={accent}
      stroke="#ffffff"
      strokeWidth={3}
      fillAfterStrokeEnabled
      listening={false}
      perfectDrawEnabled={false}
    />
  );
}
