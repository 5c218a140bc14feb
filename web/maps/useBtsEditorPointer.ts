// The pointer on the station editor's canvas: pan, add a station, drag a
// station or its radius handle, wheel zoom. A drag is one undo step, taken
// when it really begins; every further step is written unrecorded.
import { useEffect, useRef, useState, type RefObject } from 'react';
import type Konva from 'konva';
import type { KonvaEventObject } from 'konva/lib/Node';
import type { Basemap } from '../model/basemaps';
import type { MapViewport, Point } from '../model/boardRecords';
import type { BtsStation } from '../model/registryRecords';
import { workspaceStore } from '../model/workspaceStore';
import { BTS_LIMIT_MESSAGE, radiusFromPoint } from './btsStations';
import { btsStore } from './btsStore';
import { mapScreenToWorld, type Size } from './mapProjection';
import { panView, zoomViewAt } from './mapView';
import type { BtsEditorTool } from './useBtsEditorKeys';

/** How far the pointer must travel before a press becomes a drag. */
export const DRAG_START_PX = 3;

export interface BtsEditorPointerContext {
  basemap: Basemap;
  view: MapViewport;
  size: Size;
  tool: BtsEditorTool;
  selected: BtsStation | undefined;
  spaceRef: RefObject<boolean>;
  setView(view: MapViewport): void;
  select(id: string | null): void;
}

type Gesture =
  | { kind: 'pan'; start: Point; view: MapViewport; moved: boolean }
  | { kind: 'radius'; id: string; began: boolean }
  | { kind: 'move'; id: string; start: Point; startWorld: Point; center: Point; began: boolean };

/** The id of the station a pressed node belongs to, else null. */
function stationIdAt(node: Konva.Node | null): string | null {
  for (let current = node; current; current = current.getParent()) {
    if (current.name() === 'bts-station') return current.id();
  }
  return null;
}

const clamp = (value: number, min: number, max: number) => Math.min(max, Math.max(min, value));

export function useBtsEditorPointer(canvas: RefObject<HTMLDivElement | null>, context: BtsEditorPointerContext) {
  const latest = useRef(context);
  latest.current = context;
  const gesture = useRef<Gesture | null>(null);
  const [panning, setPanning] = useState(false);
  const detach = useRef<(() => void) | null>(null);

  useEffect(() => () => detach.current?.(), []);

  const screenPoint = (event: MouseEvent): Point => {
    const box = canvas.current?.getBoundingClientRect();
    return { x: event.clientX - (box?.left ?? 0), y: event.clientY - (box?.top ?? 0) };
  };
  const worldAt = (p: Point): Point => {
    const { basemap, view, size } = latest.current;
    return mapScreenToWorld(basemap, view, size, p);
  };

  const onMove = (event: MouseEvent) => {
    const g = gesture.current;
    if (!g) return;
    const p = screenPoint(event);
    const stations = btsStore.getState();
    if (g.kind === 'pan') {
      const dx = p.x - g.start.x;
      const dy = p.y - g.start.y;
      if (Math.hypot(dx, dy) >= DRAG_START_PX) g.moved = true;
      const { basemap, size, setView } = latest.current;
      setView(panView(g.view, basemap, size, dx, dy));
      return;
    }
    const station = stations.stations.find((s) => s.id === g.id);
    if (!station) return;
    if (g.kind === 'radius') {
      const radius = radiusFromPoint(station.center, worldAt(p));
      if (radius === station.radius) return;
      if (!g.began) {
        stations.beginGesture();
        g.began = true;
      }
      stations.updateStation(g.id, { radius }, { record: false });
      return;
    }
    if (!g.began) {
      if (Math.hypot(p.x - g.start.x, p.y - g.start.y) < DRAG_START_PX) return;
      stations.beginGesture();
      g.began = true;
    }
    const w = worldAt(p);
    const center = { x: g.center.x + (w.x - g.startWorld.x), y: g.center.y + (w.y - g.startWorld.y) };
    stations.updateStation(g.id, { center }, { record: false });
  };

  const onUp = () => {
    const g = gesture.current;
    gesture.current = null;
    detach.current?.();
    setPanning(false);
    if (g?.kind === 'pan' && !g.moved && latest.current.tool === 'select') latest.current.select(null);
  };

  const begin = (next: Gesture) => {
    detach.current?.();
    gesture.current = next;
    window.addEventListener('mousemove', onMove);
    window.addEventListener('mouseup', onUp);
    detach.current = () => {
      window.removeEventListener('mousemove', onMove);
      window.removeEventListener('mouseup', onUp);
      detach.current = null;
    };
    if (next.kind === 'pan') setPanning(true);
  };

  const onMouseDown = (event: KonvaEventObject<MouseEvent>) => {
    const evt = event.evt;
    const ctx = latest.current;
    const p = screenPoint(evt);
    if (evt.button === 1 || (evt.button === 0 && ctx.spaceRef.current)) {
      evt.preventDefault();
      begin({ kind: 'pan', start: p, view: ctx.view, moved: true });
      return;
    }
    if (evt.button !== 0) return;
    const w = worldAt(p);
    if (ctx.tool === 'add') {
      const { minX, maxX, minY, maxY } = ctx.basemap.world;
      const at = { x: Math.round(clamp(w.x, minX, maxX)), y: Math.round(clamp(w.y, minY, maxY)) };
      const id = btsStore.getState().addStation(at);
      if (id === null) workspaceStore.getState().toast('error', BTS_LIMIT_MESSAGE);
      else ctx.select(id);
      return;
    }
    if (event.target.name() === 'bts-radius-handle' && ctx.selected) {
      begin({ kind: 'radius', id: ctx.selected.id, began: false });
      return;
    }
    const id = stationIdAt(event.target);
    const station = id === null ? undefined : btsStore.getState().stations.find((s) => s.id === id);
    if (station) {
      ctx.select(station.id);
      begin({ kind: 'move', id: station.id, start: p, startWorld: w, center: station.center, began: false });
      return;
    }
    begin({ kind: 'pan', start: p, view: ctx.view, moved: false });
  };

  const onWheel = (event: KonvaEventObject<WheelEvent>) => {
    event.evt.preventDefault();
    const { basemap, view, size, setView } = latest.current;
    setView(zoomViewAt(view, basemap, size, screenPoint(event.evt), event.evt.deltaY));
  };

  return { panning, onMouseDown, onWheel };
}
