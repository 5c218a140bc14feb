// The export regions on the board's export layer: each a tinted rectangle
// with a dashed accent outline and its number, and last the rectangle being
// drawn (moved by the region gesture through its node). Outline and numbers
// keep their screen size at every zoom.
import type Konva from 'konva';
import type { RefObject } from 'react';
import { Group, Rect, Text } from 'react-konva';
import type { BoardRect } from '../model/boardGeometry';

export const REGION_FILL = 'rgba(47,111,181,0.10)';
const STROKE_WIDTH = 2;
const DASH = [8, 5];
const NUMBER_SIZE = 18;
const NUMBER_LEFT = 6;
const NUMBER_TOP = 4;
const NUMBER_FONT = "Inter, system-ui, sans-serif";

interface ExportRegionsProps {
  regions: readonly BoardRect[];
  /** The rectangle being drawn; hidden until the gesture shows it. */
  draft: RefObject<Konva.Rect | null>;
  /** The board's current scale. */
  viewScale: number;
  accent: string;
}

export function ExportRegions({ regions, draft, viewScale, accent }: ExportRegionsProps) {
  const unit = 1 / viewScale;
  return (
    <>
      {regions.map((region, index) => (
        <Group key={index} name="export-region" x={region.x} y={region.y} listening={false}>
          <Rect
            width={region.width}
            height={region.height}
            fill={REGION_FILL}
            stroke={accent}
            strokeWidth={STROKE_WIDTH}
            dash={DASH}
            strokeScaleEnabled={false}
          />
          <Text
            name="export-region-number"
            text={String(index + 1)}
            x={NUMBER_LEFT * unit}
            y={NUMBER_TOP * unit}
            fontSize={NUMBER_SIZE * unit}
            fontStyle="bold"
            fontFamily={NUMBER_FONT}
            fill={accent}
          />
        </Group>
      ))}
      <Rect
        ref={draft}
        name="export-region-draft"
        visible={false}
        fill={REGION_FILL}
        stroke={accent}
        strokeWidth={STROKE_WIDTH}
        dash={DASH}
        strokeScaleEnabled={false}
        listening={false}
      />
    </>
  );
}
