// What the map editor draws over the map while a tool works: the brush and
// line previews, the area draft, the stored snippet and the rectangle being
// dragged. Nothing here takes the pointer.
import { Circle, Layer, Line, Rect } from 'react-konva';
import type { Point } from '../model/boardRecords';
import type { MapSnippet } from '../maps/mapEditorStore';
import { boxOfCorners } from '../maps/mapPointerGeometry';
import type { MapPointerPreview } from './useMapPointer';

export interface MapDraftLayerProps {
  preview: MapPointerPreview;
  areaDraft: readonly Point[] | null;
  snippet: MapSnippet | null;
  color: string;
  width: number;
  accent: string;
  toScreen(p: Point): Point;
}

const flat = (points: readonly Point[]): number[] => points.flatMap((p) => [p.x, p.y]);

export function MapDraftLayer({ preview, areaDraft, snippet, color, width, accent, toScreen }: MapDraftLayerProps) {
  const draft = areaDraft ? areaDraft.map(toScreen) : null;
  const outline = draft && preview.hover ? [...draft, toScreen(preview.hover)] : draft;
  const stored = snippet ? boxOfCorners(toScreen(snippet.a), toScreen(snippet.b)) : null;
  const dragged = preview.marquee ? boxOfCorners(preview.marquee.a, preview.marquee.b) : null;
  return (
    <Layer name="map-draft-layer" listening={false}>
      {preview.brush && (
        <Line
          name="map-draft-brush"
          points={flat(preview.brush.map(toScreen))}
          stroke={color}
          strokeWidth={width}
          lineCap="round"
          lineJoin="round"
        />
      )}
      {preview.line && (
        <Line
          name="map-draft-line"
          points={flat(preview.line.map(toScreen))}
          stroke={color}
          strokeWidth={width}
          lineCap="round"
          dash={[8, 6]}
        />
      )}
      {outline && outline.length > 0 && (
        <Line
          name="map-draft-area"
          points={flat(outline)}
          stroke={color}
          strokeWidth={2}
          dash={[6, 4]}
          closed={outline.length > 2}
        />
      )}
      {draft?.map((p, index) => (
        <Circle key={index} name="map-draft-vertex" x={p.x} y={p.y} radius={4} fill={color} stroke="#ffffff" strokeWidth={1} />
      ))}
      {stored && (
        <Rect
          name="map-snippet-rect"
          {...stored}
          stroke={accent}
          strokeWidth={2}
          fill="rgba(255,255,255,0.12)"
          dash={[6, 4]}
        />
      )}
      {dragged && <Rect name="map-marquee" {...dragged} stroke={accent} strokeWidth={1} dash={[6, 4]} />}
    </Layer>
  );
}
