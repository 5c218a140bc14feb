// The pointer and keyboard logic of the map editor's canvas: presses, drags,
// releases, double clicks, wheel turns and Enter become selections, view
// changes, new shapes, new places and edits. The drag in progress lives in a
// plain reference; moves and releases are watched on the window, so a drag
// that leaves the canvas still ends.
import type Konva from 'konva';
import { useCallback, useEffect, useRef, useState, type RefObject } from 'react';
import type { Basemap } from '../model/basemaps';
import type { MapViewport, Point } from '../model/boardRecords';
import { canonicalLocation } from '../model/placeLocation';
import { getOwn, newId } from '../model/recordHelpers';
import type { MapDocument, MapShape, PlaceLocation } from '../model/registryRecords';
import { isDialogOpen, isEditableTarget } from '../ui/keyTargets';
import { translateLocation } from '../maps/locationOps';
import { addItems, addMapShape, finishAreaDraft, marqueeItems } from '../maps/mapDrawing';
import { mapEditorStore } from '../maps/mapEditorStore';
import { btsStationIdAt, mapItemIdAt, mapShapeIdAt, type LookupNode } from '../maps/mapNodeLookup';
import { clampToWorld, distance, isResizableShape, resizeFactor } from '../maps/mapPointerGeometry';
import { registeredMapPlaces } from '../maps/mapPlaces';
import { makeMapProjector, mapScreenToWorld, type Size } from '../maps/mapProjection';
import { mapsStore } from '../maps/mapsStore';
import { markerSize } from '../maps/mapSymbols';
import { panView, soundMapView, zoomViewAt } from '../maps/mapView';
import { createPlaceOnMap, patchPlaceLocation } from '../maps/placeCommands';
import { moveShapes, NEW_TEXT, patchShape } from '../maps/shapeOps';
import { finishPlacePin } from '../registry/forms/placePin';

/** A drag travels this far before it moves anything. */
export const MOVE_THRESHOLD_PX = 3;
/** An area vertex moves from this distance on. */
export const VERTEX_THRESHOLD_PX = 2;
/** Brush samples lie at least this far apart. */
export const BRUSH_SAMPLE_PX = 2;
/** A press this close to the last area vertex adds none (a double click there closes the area). */
export const AREA_CLOSE_PX = 4;
/** The most points of a drawn shape and vertices of an area draft. */
export const MAX_DRAWN_POINTS = 5000;
export const NEW_TEXT_SIZE = 18;

type MapGesture =
  | { kind: 'pan'; start: Point; origin: MapViewport }
  | { kind: 'size'; start: Point; id: string; size: number; began: boolean }
  | { kind: 'vertex'; start: Point; placeId: string; index: number; area: Point[]; began: boolean }
  | { kind: 'marquee'; start: Point; additive: boolean }
  | { kind: 'snippet'; start: Point }
  | { kind: 'line'; a: Point; start: Point }
  | { kind: 'brush'; points: Point[]; last: Point }
  | {
      kind: 'move';
      start: Point;
      id: string;
      ids: string[];
      shapes: MapShape[];
      places: Map<string, PlaceLocation>;
      shift: boolean;
      began: boolean;
    };

/** What the draft layer draws while a gesture runs. */
export interface MapPointerPreview {
  brush?: Point[];
  line?: [Point, Point];
  hover?: Point;
  marquee?: { a: Point; b: Point };
}

/** The scene-graph event the stage hands over: the DOM event and the pressed node. */
export interface MapStageEvent<E extends Event> {
  evt: E;
  target: LookupNode & { getAttr?(name: string): unknown };
}

const NO_PREVIEW: MapPointerPreview = {};
const placeIdOf = (item: string): string | null => (item.startsWith('place:') ? item.slice('place:'.length) : null);

export interface MapPointer {
  preview: MapPointerPreview;
  panning: boolean;
  onMouseDown(event: MapStageEvent<MouseEvent>): void;
  onDblClick(event: MapStageEvent<MouseEvent>): void;
  onWheel(event: MapStageEvent<WheelEvent>): void;
}

export function useMapPointer(
  containerRef: RefObject<HTMLElement | null>,
  mapId: string,
  basemap: Basemap,
  size: Size,
  spaceHeld: RefObject<boolean>,
  visibleIds: ReadonlySet<string> | null,
): MapPointer {
  const [preview, setPreview] = useState<MapPointerPreview>(NO_PREVIEW);
  const [panning, setPanning] = useState(false);
  const gesture = useRef<MapGesture | null>(null);
  // The latest arguments, read at every event.
  const args = useRef({ mapId, basemap, size, visibleIds });
  args.current = { mapId, basemap, size, visibleIds };

  const mapNow = (): MapDocument | undefined => getOwn(mapsStore.getState().maps, args.current.mapId);
  const local = useCallback(
    (event: Pick<MouseEvent, 'clientX' | 'clientY'>): Point | null => {
      const node = containerRef.current;
      if (!node) return null;
      const box = node.getBoundingClientRect();
      return { x: event.clientX - box.left, y: event.clientY - box.top };
    },
    [containerRef],
  );
  // The view the editor shows: the stored one within the editor's bounds.
  const viewOf = (map: MapDocument): MapViewport => soundMapView(map.view, args.current.basemap);
  const worldAt = (map: MapDocument, p: Point): Point => mapScreenToWorld(args.current.basemap, viewOf(map), args.current.size, p);

  const onMouseDown = (event: MapStageEvent<MouseEvent>): void => {
    const map = mapNow();
    const evt = event.evt;
    const p = local(evt);
    if (!map || !p) return;
    const { basemap: bm, mapId: id } = args.current;
    if (evt.button === 1 || (evt.button === 0 && spaceHeld.current)) {
      evt.preventDefault();
      gesture.current = { kind: 'pan', start: p, origin: viewOf(map) };
      setPanning(true);
      return;
    }
    if (evt.button !== 0) return;
    const editor = mapEditorStore.getState();
    if (editor.btsInfo !== null) editor.setBtsInfo(null);
    const w = worldAt(map, p);
    const c = clampToWorld(w, bm.world);
    if (editor.pinPlaceId !== null) {
      evt.preventDefault();
      finishPlacePin(editor.pinPlaceId, id, c);
      return;
    }
    switch (editor.tool) {
      case 'select':
        pressSelect(event, map, p);
        return;
      case 'brush':
        gesture.current = { kind: 'brush', points: [w], last: p };
        setPreview({ brush: [w] });
        return;
      case 'line':
        gesture.current = { kind: 'line', a: w, start: p };
        return;
      case 'snippet':
        evt.preventDefault();
        editor.setSnippet(null);
        gesture.current = { kind: 'snippet', start: p };
        return;
      case 'area': {
        const draft = editor.areaDraft;
        const last = draft && draft.length > 0 ? draft[draft.length - 1] : null;
        if (last) {
          const at = makeMapProjector(bm, viewOf(map), args.current.size)(last);
          if (distance(at, p) < AREA_CLOSE_PX) {
            if (evt.detail >= 2) {
              // The press must not take the focus from the name field that opens.
              evt.preventDefault();
              finishDraft();
            }
            return;
          }
        }
        if (!draft || draft.length < MAX_DRAWN_POINTS) editor.setAreaDraft([...(draft ?? []), w]);
        return;
      }
      case 'place': {
        evt.preventDefault();
        const placeId = createPlaceOnMap(id, canonicalLocation({ basemap: bm.id, point: c }));
        if (placeId === null) return;
        editor.setSelection([`place:${placeId}`]);
        editor.setNamingPlaceId(placeId);
        return;
      }
      case 'text': {
        evt.preventDefault();
        const shapeId = newId();
        const shape: MapShape = { id: shapeId, kind: 'text', color: editor.color, point: w, text: NEW_TEXT, size: NEW_TEXT_SIZE };
        if (!addMapShape(id, shape)) return;
        editor.setTool('select');
        editor.setSelection([shapeId]);
        editor.setEditingId(shapeId);
        return;
      }
    }
  };

  const finishDraft = (): void => {
    if (finishAreaDraft(args.current.mapId, args.current.basemap)) setPreview(NO_PREVIEW);
  };

  const pressSelect = (event: MapStageEvent<MouseEvent>, map: MapDocument, p: Point): void => {
    const editor = mapEditorStore.getState();
    const node = event.target;
    const selection = editor.selection;
    if (node.hasName('map-size-handle') && selection.length === 1) {
      const shape = map.shapes.find((candidate) => candidate.id === selection[0]);
      if (isResizableShape(shape)) {
        const size = shape.kind === 'marker' ? markerSize(shape.size) : shape.size;
        gesture.current = { kind: 'size', start: p, id: shape.id, size, began: false };
        return;
      }
    }
    if (node.hasName('map-vertex-handle') && selection.length === 1) {
      const placeId = placeIdOf(selection[0]);
      const area = placeId ? registeredMapPlaces.get(placeId)?.location?.area : undefined;
      const index = Number(node.getAttr?.('vertex'));
      if (placeId && area && Number.isInteger(index) && index >= 0 && index < area.length) {
        gesture.current = { kind: 'vertex', start: p, placeId, index, area: [...area], began: false };
        return;
      }
    }
    const item = mapItemIdAt(node);
    if (item === null) {
      const station = btsStationIdAt(node);
      if (station !== null) {
        editor.setBtsInfo({ id: station, x: p.x, y: p.y });
        return;
      }
      gesture.current = { kind: 'marquee', start: p, additive: event.evt.shiftKey };
      return;
    }
    let next = selection;
    if (event.evt.shiftKey) {
      next = selection.includes(item) ? selection.filter((id) => id !== item) : [...selection, item];
      editor.setSelection(next);
    } else if (!selection.includes(item)) {
      next = [item];
      editor.setSelection(next);
    }
    if (!next.includes(item)) return;
    const places = new Map<string, PlaceLocation>();
    for (const selected of next) {
      const placeId = placeIdOf(selected);
      const location = placeId ? registeredMapPlaces.get(placeId)?.location : null;
      if (placeId && location) places.set(placeId, location);
    }
    gesture.current = {
      kind: 'move',
      start: p,
      id: item,
      ids: next,
      shapes: map.shapes,
      places,
      shift: event.evt.shiftKey,
      began: false,
    };
  };

  const onDblClick = (event: MapStageEvent<MouseEvent>): void => {
    const editor = mapEditorStore.getState();
    if (editor.tool !== 'select') return;
    const shapeId = mapShapeIdAt(event.target);
    const shape = shapeId ? mapNow()?.shapes.find((candidate) => candidate.id === shapeId) : undefined;
    if (shape?.kind === 'text') editor.setEditingId(shape.id);
  };

  const onWheel = (event: MapStageEvent<WheelEvent>): void => {
    event.evt.preventDefault();
    const map = mapNow();
    const p = local(event.evt);
    if (!map || !p) return;
    const shown = viewOf(map);
    const view = zoomViewAt(shown, args.current.basemap, args.current.size, p, event.evt.deltaY);
    if (view !== shown) mapsStore.getState().setMapView(map.id, view);
  };

  useEffect(() => {
    const clampToCanvas = (p: Point): Point => {
      const { width, height } = args.current.size;
      return { x: Math.max(0, Math.min(width, p.x)), y: Math.max(0, Math.min(height, p.y)) };
    };

    const onMove = (evt: MouseEvent): void => {
      const map = getOwn(mapsStore.getState().maps, args.current.mapId);
      const p = local(evt);
      if (!map || !p) return;
      const g = gesture.current;
      const { basemap: bm, size, mapId: id } = args.current;
      const world = (q: Point) => mapScreenToWorld(bm, viewOf(map), size, q);
      const store = mapsStore.getState();
      if (g === null) {
        if (mapEditorStore.getState().areaDraft !== null) setPreview({ hover: world(p) });
        return;
      }
      switch (g.kind) {
        case 'pan':
          store.setMapView(id, panView(g.origin, bm, size, p.x - g.start.x, p.y - g.start.y));
          return;
        case 'size': {
          const shape = map.shapes.find((candidate) => candidate.id === g.id);
          if (!isResizableShape(shape)) return;
          if (!g.began) {
            store.beginGesture(id);
            g.began = true;
          }
          const next = resizeFactor(shape, makeMapProjector(bm, viewOf(map), size), g.start, p, g.size);
          const current = shape.kind === 'marker' ? markerSize(shape.size) : shape.size;
          if (next !== current) store.changeMap(id, (m) => patchShape(m, g.id, { size: next }), { record: false });
          return;
        }
        case 'vertex': {
          if (!g.began && distance(p, g.start) < VERTEX_THRESHOLD_PX) return;
          const area = [...g.area];
          area[g.index] = world(p);
          patchPlaceLocation(id, g.placeId, { area }, !g.began);
          g.began = true;
          return;
        }
        case 'marquee':
          setPreview({ marquee: { a: g.start, b: p } });
          return;
        case 'snippet':
          setPreview({ marquee: { a: g.start, b: clampToCanvas(p) } });
          return;
        case 'line':
          setPreview({ line: [g.a, world(p)] });
          return;
        case 'brush':
          if (distance(p, g.last) < BRUSH_SAMPLE_PX || g.points.length >= MAX_DRAWN_POINTS) return;
          g.points.push(world(p));
          g.last = p;
          setPreview({ brush: [...g.points] });
          return;
        case 'move': {
          if (!g.began && distance(p, g.start) < MOVE_THRESHOLD_PX) return;
          if (!g.began) {
            store.beginGesture(id, { locations: [...g.places.keys()] });
            g.began = true;
          }
          const a = world(g.start);
          const b = world(p);
          const dx = b.x - a.x;
          const dy = b.y - a.y;
          const shapeIds = g.ids.filter((item) => placeIdOf(item) === null);
          if (shapeIds.length > 0) {
            store.changeMap(id, (m) => moveShapes({ ...m, shapes: g.shapes }, shapeIds, dx, dy), { record: false });
          }
          for (const [placeId, location] of g.places) {
            if (registeredMapPlaces.get(placeId)) {
              registeredMapPlaces.update(placeId, { location: translateLocation(location, dx, dy) });
            }
          }
          return;
        }
      }
    };

    const onUp = (evt: MouseEvent): void => {
      const g = gesture.current;
      if (g === null) return;
      gesture.current = null;
      setPreview(NO_PREVIEW);
      if (g.kind === 'pan') {
        setPanning(false);
        return;
      }
      const map = getOwn(mapsStore.getState().maps, args.current.mapId);
      const p = local(evt);
      if (!map || !p) return;
      const { basemap: bm, size, mapId: id, visibleIds: visible } = args.current;
      const world = (q: Point) => mapScreenToWorld(bm, viewOf(map), size, q);
      const editor = mapEditorStore.getState();
      switch (g.kind) {
        case 'brush':
          if (g.points.length >= 2) {
            addMapShape(id, { id: newId(), kind: 'freehand', color: editor.color, width: editor.width, points: g.points });
          }
          return;
        case 'line':
          if (distance(p, g.start) >= MOVE_THRESHOLD_PX) {
            addMapShape(id, {
              id: newId(),
              kind: 'line',
              color: editor.color,
              width: editor.width,
              arrow: editor.arrow || evt.shiftKey,
              points: [g.a, world(p)],
            });
          }
          return;
        case 'snippet': {
          const e = clampToCanvas(p);
          editor.setSnippet(distance(e, g.start) < MOVE_THRESHOLD_PX ? null : { a: world(g.start), b: world(e) });
          return;
        }
        case 'move':
          if (!g.began && !g.shift && editor.selection.length > 1) editor.setSelection([g.id]);
          return;
        case 'marquee': {
          if (distance(p, g.start) < MOVE_THRESHOLD_PX) {
            if (!g.additive) editor.setSelection([]);
            return;
          }
          const items = marqueeItems(map, registeredMapPlaces.all(), makeMapProjector(bm, viewOf(map), size), g.start, p, visible);
          editor.setSelection(g.additive ? addItems(editor.selection, items) : items);
          return;
        }
        default:
          return;
      }
    };

    const onKey = (evt: KeyboardEvent): void => {
      if (evt.key !== 'Enter' || evt.defaultPrevented) return;
      if (isEditableTarget(evt.target) || isDialogOpen()) return;
      const editor = mapEditorStore.getState();
      if (editor.tool !== 'area' || editor.areaDraft === null) return;
      evt.preventDefault();
      if (finishAreaDraft(args.current.mapId, args.current.basemap)) setPreview(NO_PREVIEW);
    };

    window.addEventListener('mousemove', onMove);
    window.addEventListener('mouseup', onUp);
    window.addEventListener('keydown', onKey);
    return () => {
      window.removeEventListener('mousemove', onMove);
      window.removeEventListener('mouseup', onUp);
      window.removeEventListener('keydown', onKey);
    };
  }, [local]);

  return { preview, panning, onMouseDown, onDblClick, onWheel };
}

/** The stage's event as the pointer hook reads it. */
export function stageEvent<E extends Event>(event: Konva.KonvaEventObject<E>): MapStageEvent<E> {
  return { evt: event.evt, target: event.target as unknown as MapStageEvent<E>['target'] };
}
