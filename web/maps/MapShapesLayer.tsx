// The map's shapes in list order, later ones over earlier ones, filtered by
// the time filter when it is on.
import { memo, useMemo } from 'react';
import { Group } from 'react-konva';
import type { Point } from '../model/boardRecords';
import type { MapShape } from '../model/registryRecords';
import { boxesMeet, shapeFrameBox, type FrameBox } from './mapCulling';
import { useMapTimeLabels } from './mapLayerSeams';
import { MapShapeNode } from './MapShapeNode';

interface MapShapesLayerProps {
  mapId: string;
  shapes: readonly MapShape[];
  project: (p: Point) => Point;
  selection: ReadonlySet<string>;
  visibleShapeIds?: ReadonlySet<string>;
  accent: string;
  /** Only shapes meeting this box of the frame are drawn. */
  window: FrameBox;
  /** Only the shapes before this index in the list are mounted yet. */
  limit?: number;
  /** When given, only shapes meeting this box of the frame (the screen) answer the pointer. */
  hitBox?: FrameBox;
}

function MapShapesLayerImpl(props: MapShapesLayerProps) {
  const { mapId, shapes, project, selection, visibleShapeIds, accent, window, limit = Infinity, hitBox } = props;
  const labels = useMapTimeLabels(mapId);
  const boxes = useMemo(() => shapes.map((shape) => shapeFrameBox(shape, project)), [shapes, project]);
  return (
    <Group name="map-shapes">
      {shapes.map((shape, index) =>
        index >= limit || (visibleShapeIds && !visibleShapeIds.has(shape.id)) || !boxesMeet(boxes[index], window) ? null : (
          <MapShapeNode
            key={shape.id}
            mapId={mapId}
            shape={shape}
            project={project}
            selected={selection.has(shape.id)}
            accent={accent}
            timeLabel={shape.kind === 'marker' ? labels.get(shape.id) : undefined}
            listening={hitBox === undefined || boxesMeet(boxes[index], hitBox)}
          />
        ),
      )}
    </Group>
  );
}

export const MapShapesLayer = memo(MapShapesLayerImpl);
