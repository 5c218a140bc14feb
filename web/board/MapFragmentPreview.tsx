// The map insert dialog's preview: fitted to its box until the user zooms
// or pans; a drag marks the fragment to insert, Space or another button
// pans, the wheel zooms. The marked rectangle follows zoom and pan.
import { useEffect, useRef, useState, type MouseEvent as ReactMouseEvent } from 'react';
import { Layer, Stage } from 'react-konva';
import type { MapViewport, Point } from '../model/boardRecords';
import { getOwn } from '../model/recordHelpers';
import type { MapDocument } from '../model/registryRecords';
import { MapView } from '../maps/MapView';
import { mapScreenToWorld, mapWorldToScreen } from '../maps/mapProjection';
import { fitWorldView, panView, zoomViewAt } from '../maps/mapView';
import { MIN_FIT_ZOOM } from '../maps/mapZoom';
import { useBasemaps } from '../maps/useBasemaps';
import { useElementSize } from '../ui/useElementSize';

export interface MapFragment {
  a: Point;
  b: Point;
}

/** A drag narrower or lower than this marks no fragment. */
export const MIN_FRAGMENT_PX = 4;
const UNMEASURED = Object.freeze({ width: 1024, height: 1024 });

interface MapFragmentPreviewProps {
  map: MapDocument;
  fragment: MapFragment | null;
  onFragment(fragment: MapFragment | null): void;
}

type Gesture = { kind: 'pan'; start: Point; view: MapViewport | null } | { kind: 'rect'; start: Point; end: Point };

const clampInto = (p: Point, size: { width: number; height: number }): Point => ({
  x: Math.min(size.width, Math.max(0, p.x)),
  y: Math.min(size.height, Math.max(0, p.y)),
});

export function MapFragmentPreview({ map, fragment, onFragment }: MapFragmentPreviewProps) {
  const box = useRef<HTMLDivElement>(null);
  const size = useElementSize(box);
  const basemap = getOwn(useBasemaps(), map.basemap);
  const [userView, setUserView] = useState<MapViewport | null>(null);
  const [gesture, setGesture] = useState<Gesture | null>(null);
  const spaceHeld = useRef(false);
  const measured = size.width > 0 ? size : UNMEASURED;
  const fitted = basemap === undefined ? null : fitWorldView(basemap, measured);
  const view = userView ?? fitted;

  // The latest values for the window listeners of a drag and the wheel.
  const live = useRef({ view, size, basemap, gesture, onFragment });
  live.current = { view, size, basemap, gesture, onFragment };

  // Space held anywhere in the window; its page scroll is stopped only with the focus in the preview.
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.code !== 'Space') return;
      spaceHeld.current = true;
      if (box.current !== null && box.current.contains(document.activeElement)) event.preventDefault();
    };
    const onKeyUp = (event: KeyboardEvent) => {
      if (event.code === 'Space') spaceHeld.current = false;
    };
    const onBlur = () => {
      spaceHeld.current = false;
    };
    window.addEventListener('keydown', onKeyDown);
    window.addEventListener('keyup', onKeyUp);
    window.addEventListener('blur', onBlur);
    return () => {
      window.removeEventListener('keydown', onKeyDown);
      window.removeEventListener('keyup', onKeyUp);
      window.removeEventListener('blur', onBlur);
    };
  }, []);

  // The wheel zooms the preview and never scrolls the page.
  useEffect(() => {
    const node = box.current;
    if (node === null) return;
    const onWheel = (event: WheelEvent) => {
      event.preventDefault();
      const { view: current, size: measuredSize, basemap: base } = live.current;
      if (current === null || base === undefined || measuredSize.width === 0) return;
      const rect = node.getBoundingClientRect();
      const cursor = { x: event.clientX - rect.left, y: event.clientY - rect.top };
      setUserView(zoomViewAt(current, base, measuredSize, cursor, event.deltaY, MIN_FIT_ZOOM));
    };
    node.addEventListener('wheel', onWheel, { passive: false });
    return () => node.removeEventListener('wheel', onWheel);
  }, []);

  // While a drag lasts the pointer is followed in the whole window, clamped into the box.
  const dragging = gesture !== null;
  useEffect(() => {
    if (!dragging) return;
    const pointOf = (event: MouseEvent): Point => {
      const rect = box.current?.getBoundingClientRect();
      const raw = rect ? { x: event.clientX - rect.left, y: event.clientY - rect.top } : { x: 0, y: 0 };
      return clampInto(raw, live.current.size);
    };
    const onMove = (event: MouseEvent) => {
      const current = live.current.gesture;
      const point = pointOf(event);
      if (current === null) return;
      if (current.kind === 'rect') {
        setGesture({ ...current, end: point });
        return;
      }
      const { basemap: base, size: measuredSize } = live.current;
      if (current.view !== null && base !== undefined) {
        setUserView(panView(current.view, base, measuredSize, point.x - current.start.x, point.y - current.start.y));
      }
    };
    const onUp = (event: MouseEvent) => {
      const current = live.current.gesture;
      setGesture(null);
      if (current === null || current.kind !== 'rect') return;
      const end = pointOf(event);
      const { view: shown, basemap: base, size: measuredSize, onFragment: report } = live.current;
      const wide = Math.abs(end.x - current.start.x) >= MIN_FRAGMENT_PX;
      const high = Math.abs(end.y - current.start.y) >= MIN_FRAGMENT_PX;
      if (!wide || !high || shown === null || base === undefined) {
        report(null);
        return;
      }
      report({
        a: mapScreenToWorld(base, shown, measuredSize, current.start),
        b: mapScreenToWorld(base, shown, measuredSize, end),
      });
    };
    window.addEventListener('mousemove', onMove);
    window.addEventListener('mouseup', onUp);
    return () => {
      window.removeEventListener('mousemove', onMove);
      window.removeEventListener('mouseup', onUp);
    };
  }, [dragging]);

  const onMouseDown = (event: ReactMouseEvent<HTMLDivElement>) => {
    event.currentTarget.focus();
    event.preventDefault();
    const rect = event.currentTarget.getBoundingClientRect();
    const point = clampInto({ x: event.clientX - rect.left, y: event.clientY - rect.top }, size);
    if (event.button !== 0 || spaceHeld.current) setGesture({ kind: 'pan', start: point, view });
    else setGesture({ kind: 'rect', start: point, end: point });
  };

  let outline: { x: number; y: number; width: number; height: number } | null = null;
  if (gesture?.kind === 'rect') {
    outline = {
      x: Math.min(gesture.start.x, gesture.end.x),
      y: Math.min(gesture.start.y, gesture.end.y),
      width: Math.abs(gesture.end.x - gesture.start.x),
      height: Math.abs(gesture.end.y - gesture.start.y),
    };
  } else if (fragment !== null && view !== null && basemap !== undefined && size.width > 0) {
    const a = mapWorldToScreen(basemap, view, size, fragment.a);
    const b = mapWorldToScreen(basemap, view, size, fragment.b);
    outline = { x: Math.min(a.x, b.x), y: Math.min(a.y, b.y), width: Math.abs(b.x - a.x), height: Math.abs(b.y - a.y) };
  }
  const panning = gesture?.kind === 'pan';

  return (
    <div
      ref={box}
      className="mi-preview"
      role="application"
      aria-label="Podgląd mapy — przeciągnij, aby zaznaczyć fragment"
      tabIndex={0}
      data-testid="map-insert-preview"
      style={{ cursor: panning ? 'grabbing' : 'crosshair' }}
      onMouseDown={onMouseDown}
      onContextMenu={(event) => event.preventDefault()}
    >
      {view !== null && size.width > 0 && size.height > 0 && (
        <Stage width={size.width} height={size.height} listening={false}>
          <Layer listening={false}>
            <MapView map={map} view={view} width={size.width} height={size.height} showPlaces={map.showPlaces !== false} />
          </Layer>
        </Stage>
      )}
      {outline !== null && (
        <div
          className="mi-rect"
          data-testid="map-insert-rect"
          style={{ left: outline.x, top: outline.y, width: outline.width, height: outline.height }}
        />
      )}
    </div>
  );
}
