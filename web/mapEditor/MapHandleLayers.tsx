// The handles of the map editor's single selection: the size handle of a
// marker or text, and one handle per vertex of a place's area. The pointer
// hook finds them by name; a vertex handle carries its index as "vertex".
import { Layer, Rect } from 'react-konva';
import type { Point } from '../model/boardRecords';

const HANDLE = 10;

interface HandleProps {
  name: string;
  at: Point;
  accent: string;
  vertex?: number;
  onHover?(over: boolean): void;
}

function Handle({ name, at, accent, vertex, onHover }: HandleProps) {
  return (
    <Rect
      name={name}
      x={at.x - HANDLE / 2}
      y={at.y - HANDLE / 2}
      width={HANDLE}
      height={HANDLE}
      fill="#ffffff"
      stroke={accent}
      strokeWidth={2}
      cornerRadius={2}
      hitStrokeWidth={8}
      vertex={vertex}
      onMouseEnter={onHover ? () => onHover(true) : undefined}
      onMouseLeave={onHover ? () => onHover(false) : undefined}
    />
  );
}

export function MapSizeHandleLayer({ at, accent, onHover }: { at: Point; accent: string; onHover(over: boolean): void }) {
  return (
    <Layer name="map-handle-layer">
      <Handle name="map-size-handle" at={at} accent={accent} onHover={onHover} />
    </Layer>
  );
}

export function MapVertexLayer({ vertices, accent }: { vertices: readonly Point[]; accent: string }) {
  return (
    <Layer name="map-vertex-layer">
      {vertices.map((at, index) => (
        <Handle key={index} name="map-vertex-handle" at={at} accent={accent} vertex={index} />
      ))}
    </Layer>
  );
}
