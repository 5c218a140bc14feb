// The station editor's map: the basemap of the editor's own choice, every
// station, and the selected station's outline with its radius handle.
import { useMemo, useRef } from 'react';
import { Circle, Ellipse, Group, Layer, Stage } from 'react-konva';
import type { Basemap } from '../model/basemaps';
import type { MapViewport, Point } from '../model/boardRecords';
import type { BtsStation } from '../model/registryRecords';
import { useAccentColor } from '../ui/useAccentColor';
import { BasemapLayer } from './BasemapLayer';
import { btsEllipse, BtsStationNode } from './BtsLayer';
import { mapScale, visibleMapRect, worldToMapPx } from './mapProjection';
import { useBtsEditorPointer } from './useBtsEditorPointer';
import type { BtsEditorTool } from './useBtsEditorKeys';
import { useElementSize } from '../ui/useElementSize';

export interface BtsEditorCanvasProps {
  basemap: Basemap;
  styleId: string;
  view: MapViewport;
  tool: BtsEditorTool;
  stations: readonly BtsStation[];
  selected: BtsStation | undefined;
  spaceRef: React.RefObject<boolean>;
  setView(view: MapViewport): void;
  select(id: string | null): void;
}

function SelectedStation({ station, project, accent }: { station: BtsStation; project: (p: Point) => Point; accent: string }) {
  const { c, rx, ry } = btsEllipse(station, project);
  return (
    <Group>
      <Ellipse name="bts-selection" x={c.x} y={c.y} radiusX={rx} radiusY={ry} stroke={accent} strokeWidth={2} dash={[8, 5]} listening={false} />
      <Circle name="bts-selection" x={c.x} y={c.y} radius={8} stroke={accent} strokeWidth={2} listening={false} />
      <Circle name="bts-radius-handle" x={c.x + rx} y={c.y} radius={7} fill="#ffffff" stroke={accent} strokeWidth={2} hitStrokeWidth={8} />
    </Group>
  );
}

export function BtsEditorCanvas(props: BtsEditorCanvasProps) {
  const { basemap, styleId, view, tool, stations, selected, spaceRef, setView, select } = props;
  const container = useRef<HTMLDivElement>(null);
  const size = useElementSize(container);
  const accent = useAccentColor();
  const { panning, onMouseDown, onWheel } = useBtsEditorPointer(container, { basemap, view, size, tool, selected, spaceRef, setView, select });
  const scale = mapScale(basemap, view.zoom);
  const project = useMemo(
    () =>
      (p: Point): Point => {
        const q = worldToMapPx(basemap, p);
        return { x: q.x * scale, y: q.y * scale };
      },
    [basemap, scale],
  );
  const rect = visibleMapRect(basemap, view, size);
  const cursor = panning ? 'grabbing' : tool === 'add' ? 'crosshair' : 'default';

  return (
    <div ref={container} className="bts-editor-canvas" data-testid="bts-canvas" style={{ cursor }}>
      {size.width > 0 && size.height > 0 ? (
        <Stage width={size.width} height={size.height} onMouseDown={onMouseDown} onWheel={onWheel}>
          <Layer>
            <Group listening={false}>
              <BasemapLayer basemap={basemap} styleId={styleId} rect={rect} scale={scale} interactive detail={1} />
            </Group>
            <Group x={-rect.x * scale} y={-rect.y * scale}>
              {stations.map((station) => (
                <BtsStationNode key={station.id} station={station} project={project} />
              ))}
              {selected ? <SelectedStation station={selected} project={project} accent={accent} /> : null}
            </Group>
          </Layer>
        </Stage>
      ) : null}
    </div>
  );
}
