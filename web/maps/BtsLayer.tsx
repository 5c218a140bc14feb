// The cell-tower stations a map shows: a coverage ellipse that follows the
// projection, a centre dot and the name.
import { memo } from 'react';
import type Konva from 'konva';
import { Circle, Ellipse, Group, Text } from 'react-konva';
import type { Point } from '../model/boardRecords';
import type { BtsStation, MapBtsOptions } from '../model/registryRecords';
import { useBtsStations } from './btsStore';
import { visibleBtsStations } from './btsVisibility';
import { hexToRgba } from './mapColors';
import { MAP_TEXT_FONT } from './mapSymbols';

// The name takes the pointer only over its own text, not the whole box.
function nameHit(context: Konva.Context, shape: Konva.Shape): void {
  const width = Math.min(200, (shape as Konva.Text).getTextWidth());
  context.beginPath();
  context.rect((200 - width) / 2, 0, width, shape.height());
  context.closePath();
  context.fillStrokeShape(shape);
}

/** A station's coverage on screen: its projected centre and the ellipse's radii. */
export function btsEllipse(station: BtsStation, project: (p: Point) => Point): { c: Point; rx: number; ry: number } {
  const c = project(station.center);
  const rx = Math.abs(project({ x: station.center.x + station.radius, y: station.center.y }).x - c.x);
  const ry = Math.abs(project({ x: station.center.x, y: station.center.y + station.radius }).y - c.y);
  return { c, rx, ry };
}

export function BtsStationNode({ station, project }: { station: BtsStation; project: (p: Point) => Point }) {
  const { c, rx, ry } = btsEllipse(station, project);
  return (
    <Group name="bts-station" id={station.id} x={c.x} y={c.y}>
      <Ellipse
        name="bts-circle"
        radiusX={rx}
        radiusY={ry}
        fill={hexToRgba(station.color, 0.15)}
        stroke={hexToRgba(station.color, 0.6)}
        strokeWidth={2}
        listening={false}
        perfectDrawEnabled={false}
      />
      <Circle name="bts-center" radius={4} fill={station.color} stroke="#ffffff" strokeWidth={1.5} hitStrokeWidth={10} perfectDrawEnabled={false} />
      <Text
        name="bts-name"
        x={-100}
        y={-20}
        width={200}
        align="center"
        text={station.name}
        fontFamily={MAP_TEXT_FONT}
        fontStyle="600"
        fontSize={13}
        fill={station.color}
        stroke="#ffffff"
        strokeWidth={3}
        fillAfterStrokeEnabled
        hitFunc={nameHit}
        perfectDrawEnabled={false}
      />
    </Group>
  );
}

function BtsLayerImpl({ bts, project, listening }: { bts: MapBtsOptions | undefined; project: (p: Point) => Point; listening: boolean }) {
  const stations = useBtsStations((state) => state.stations);
  const shown = visibleBtsStations(stations, bts);
  if (shown.length === 0) return null;
  return (
    <Group name="bts-layer" listening={listening}>
      {shown.map((station) => (
        <BtsStationNode key={station.id} station={station} project={project} />
      ))}
    </Group>
  );
}

export const BtsLayer = memo(BtsLayerImpl);
