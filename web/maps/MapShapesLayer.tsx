// The map's shapes in list order, later ones over earlier ones: those near
// the view that are mounted (see `useMountBudget`), each laid out for the
// view it was last laid out for. They are rendered in runs of neighbouring
// list indices, so that a batch mounted or laid out anew renders only the
// runs it touches.
import { memo, useRef } from 'react';
import { Group } from 'react-konva';
import type { Point } from '../model/boardRecords';
import type { MapShape } from '../model/registryRecords';
import { boxesMeet, type FrameBox } from './mapCulling';
import { useMapTimeLabels } from './mapLayerHooks';
import { MapShapeNode } from './MapShapeNode';

type Project = (p: Point) => Point;
type Item = readonly [number, Project];

/** A run holds the shapes of this many neighbouring list indices. */
const RUN_SHIFT = 7;

interface MapShapesLayerProps {
  mapId: string;
  shapes: readonly MapShape[];
  /** The shapes to draw: their indices in the list, ascending, each with its projection. */
  items: readonly Item[];
  selection: ReadonlySet<string>;
  accent: string;
  /** When given, only shapes whose box (`boxes`, by index) meets this box of the frame (the screen) answer the pointer. */
  hitBox?: FrameBox;
  boxes?: readonly FrameBox[];
}

interface RunProps extends Omit<MapShapesLayerProps, 'items'> {
  items: readonly Item[];
  labels: ReadonlyMap<string, string>;
}

function ShapeRunImpl({ mapId, shapes, items, selection, accent, hitBox, boxes, labels }: RunProps) {
  return items.map(([index, project]) => {
    const shape = shapes[index];
    return (
      <MapShapeNode
        key={shape.id}
        mapId={mapId}
        shape={shape}
        project={project}
        selected={selection.has(shape.id)}
        accent={accent}
        timeLabel={shape.kind === 'marker' ? labels.get(shape.id) : undefined}
        listening={hitBox === undefined || boxes === undefined || boxesMeet(boxes[index], hitBox)}
      />
    );
  });
}

const ShapeRun = memo(ShapeRunImpl);

const sameItems = (a: readonly Item[], b: readonly Item[]): boolean =>
  a.length === b.length && a.every((item, i) => item[0] === b[i][0] && item[1] === b[i][1]);

/** The items split into runs; a run that holds what it held in the last render is the same array. */
function useRuns(items: readonly Item[]): [number, readonly Item[]][] {
  const last = useRef(new Map<number, readonly Item[]>());
  const runs = new Map<number, Item[]>();
  for (const item of items) {
    const run = item[0] >> RUN_SHIFT;
    const list = runs.get(run);
    if (list) list.push(item);
    else runs.set(run, [item]);
  }
  const out: [number, readonly Item[]][] = [];
  const kept = new Map<number, readonly Item[]>();
  for (const [run, list] of runs) {
    const old = last.current.get(run);
    const stable = old && sameItems(old, list) ? old : list;
    kept.set(run, stable);
    out.push([run, stable]);
  }
  last.current = kept;
  return out;
}

function MapShapesLayerImpl(props: MapShapesLayerProps) {
  const { items, ...rest } = props;
  const labels = useMapTimeLabels(props.mapId);
  const runs = useRuns(items);
  return (
    <Group name="map-shapes">
      {runs.map(([run, list]) => (
        <ShapeRun key={run} {...rest} items={list} labels={labels} />
      ))}
    </Group>
  );
}

export const MapShapesLayer = memo(MapShapesLayerImpl);
