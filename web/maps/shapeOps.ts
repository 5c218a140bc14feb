// Pure operations on a map's shapes. Each returns a new map (stamped with the
// time of change) or a new shape; the input is never changed.
import { MAX_SHAPES_PER_MAP } from '../model/limits';
import { newId } from '../model/recordHelpers';
import type { MapDocument, MapShape } from '../model/registryRecords';

/** The text of a new text shape. */
export const NEW_TEXT = 'Tekst';
export const MAP_SHAPE_LIMIT_MESSAGE = `Limit kształtów na mapie (${MAX_SHAPES_PER_MAP}).`;

export function shapeCapacity(map: Pick<MapDocument, 'shapes'>): number {
  return Math.max(0, MAX_SHAPES_PER_MAP - map.shapes.length);
}

export function setShapes(map: MapDocument, shapes: MapShape[]): MapDocument {
  return { ...map, shapes, updatedAt: Date.now() };
}

export function translateShape<T extends MapShape>(shape: T, dx: number, dy: number): T {
  if (shape.kind === 'marker' || shape.kind === 'text') {
    return { ...shape, point: { x: shape.point.x + dx, y: shape.point.y + dy } };
  }
  return { ...shape, points: shape.points.map((p) => ({ x: p.x + dx, y: p.y + dy })) };
}

/** The shapes appended, as many as the map has room for. */
export function appendShapes(map: MapDocument, shapes: readonly MapShape[]): MapDocument {
  return setShapes(map, [...map.shapes, ...shapes.slice(0, shapeCapacity(map))]);
}

/** Merges the patch into the shape of that id; its id and kind stay. No such shape: the map itself. */
export function patchShape(map: MapDocument, shapeId: string, patch: Partial<MapShape>): MapDocument {
  if (!map.shapes.some((shape) => shape.id === shapeId)) return map;
  return setShapes(
    map,
    map.shapes.map((shape) => (shape.id === shapeId ? ({ ...shape, ...patch, id: shape.id, kind: shape.kind } as MapShape) : shape)),
  );
}

export function removeShapes(map: MapDocument, shapeIds: readonly string[]): MapDocument {
  const gone = new Set(shapeIds);
  return setShapes(
    map,
    map.shapes.filter((shape) => !gone.has(shape.id)),
  );
}

export function moveShapes(map: MapDocument, shapeIds: readonly string[], dx: number, dy: number): MapDocument {
  const moved = new Set(shapeIds);
  return setShapes(
    map,
    map.shapes.map((shape) => (moved.has(shape.id) ? translateShape(shape, dx, dy) : shape)),
  );
}

export interface DuplicatedShapes {
  map: MapDocument;
  newIds: string[];
  /** Fewer copies than chosen shapes: the map was full. */
  limited: boolean;
}

/**
 * Copies of the chosen shapes in the map's order, moved right and down on
 * screen by `offset` world units, with new ids, as many as there is room for.
 */
export function duplicateShapes(map: MapDocument, shapeIds: readonly string[], offset = 20): DuplicatedShapes {
  const chosen = new Set(shapeIds);
  const selected = map.shapes.filter((shape) => chosen.has(shape.id));
  const copies = selected
    .slice(0, shapeCapacity(map))
    .map((shape) => ({ ...translateShape(structuredClone(shape), offset, -offset), id: newId() }));
  return { map: appendShapes(map, copies), newIds: copies.map((copy) => copy.id), limited: copies.length < selected.length };
}
