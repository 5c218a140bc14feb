// PNG export of a map snippet: the map is drawn offscreen on a hidden stage of
// the snippet's size, at the zoom of the map's view with finer tiles, settled,
// rendered, and the stage removed again whatever happens.
import type Konva from 'konva';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { Layer, Stage } from 'react-konva';
import type { Point } from '../model/boardRecords';
import type { MapDocument } from '../model/registryRecords';
import { safeFileName } from '../model/saveBlob';
import { workspaceStore } from '../model/workspaceStore';
import { MapView, type MapViewProps } from '../maps/MapView';
import { ExportCancelled } from './exportCancelled';
import { checkExportSize, scaledSize, type RegionSize } from './exportSettings';
import { renderPng } from './renderPng';
import { saveExport } from './saveExport';
import type { ExportRunOptions } from './boardRegionExport';
import { waitForRender } from './waitForRender';

/** Where the snippet's stage is drawn: in the document, out of sight and out of reach. */
export const SNIPPET_HOST_STYLE = 'position:fixed;left:-100000px;top:0;visibility:hidden;pointer-events:none';
const BAND_ROWS = 1024;

/** The map view's settings the caller may add (the time filter's shapes and routes). */
export type MapSnippetExtras = Partial<
  Pick<MapViewProps, 'selection' | 'visibleShapeIds' | 'route' | 'personRoutes' | 'onlyPlaceId'>
>;

/** The snippet's stage size: whole pixels, at least 1. */
export function snippetStageSize(width: number, height: number): RegionSize {
  return { width: Math.max(1, Math.round(width)), height: Math.max(1, Math.round(height)) };
}

/** The PNG of the map's snippet of `width` × `height` screen pixels around `centre`, at `scale` pixels per screen pixel. */
export async function renderMapSnippet(
  map: MapDocument,
  centre: Point,
  width: number,
  height: number,
  scale: number,
  extras: MapSnippetExtras = {},
  options: ExportRunOptions = {},
): Promise<Blob> {
  const signal = options.signal ?? new AbortController().signal;
  const size = snippetStageSize(width, height);
  const host = document.createElement('div');
  host.style.cssText = SNIPPET_HOST_STYLE;
  document.body.append(host);
  const root = createRoot(host);
  try {
    let stage: Konva.Stage | null = null;
    flushSync(() =>
      root.render(
        <Stage
          ref={(node) => {
            stage = node;
          }}
          width={size.width}
          height={size.height}
          listening={false}
        >
          <Layer listening={false}>
            <MapView
              {...extras}
              map={map}
              view={{ center: centre, zoom: map.view.zoom }}
              width={size.width}
              height={size.height}
              interactive={false}
              showPlaces={map.showPlaces !== false}
              tileDetail={Math.max(1, scale)}
            />
          </Layer>
        </Stage>,
      ),
    );
    const drawn = stage as Konva.Stage | null;
    if (!drawn) throw new Error('no stage');
    await waitForRender(drawn, signal);
    if (signal.aborted) throw new ExportCancelled();
    drawn.draw();
    const out = scaledSize(size, scale);
    return await renderPng(drawn, { x: 0, y: 0 }, out.width, out.height, scale, { ...options, bandRows: BAND_ROWS });
  } finally {
    root.unmount();
    host.remove();
  }
}

/**
 * Exports the snippet (its on-screen rectangle around `centre`) and saves
 * "mapa-<name>-wycinek.png": true when saved, false otherwise.
 */
export async function exportMapSnippet(
  map: MapDocument,
  centre: Point,
  rectangle: RegionSize,
  scale: number,
  extras: MapSnippetExtras = {},
  options: ExportRunOptions = {},
): Promise<boolean> {
  const check = checkExportSize([snippetStageSize(rectangle.width, rectangle.height)], scale);
  if (!check.ok) {
    workspaceStore.getState().toast('error', check.message);
    return false;
  }
  const filename = `mapa-${safeFileName(map.name)}-wycinek.png`;
  return saveExport(
    async () => ({ blob: await renderMapSnippet(map, centre, rectangle.width, rectangle.height, scale, extras, options), filename }),
    options.signal,
  );
}
