// The PNG part of the map's snippet menu: the resolution, "Pobierz PNG" and
// a line with the progress or why the image cannot be made.
import { useState } from 'react';
import type { Point } from '../model/boardRecords';
import type { MapDocument } from '../model/registryRecords';
import type { MapViewProps } from '../maps/MapView';
import { checkExportSize, DEFAULT_EXPORT_RESOLUTION, exportScale, type ExportResolution } from './exportSettings';
import { exportMapSnippet, snippetStageSize } from './mapSnippetExport';
import { ResolutionPicker } from './ResolutionPicker';

/** The time filter's view of the map passed on to the export. */
export type SnippetExtras = Partial<Pick<MapViewProps, 'visibleShapeIds' | 'route' | 'personRoutes'>>;

/** The export of the open menu: whether one runs, its progress, and the start of one. */
export interface SnippetRun {
  busy: boolean;
  progress: string | null;
  start(job: (signal: AbortSignal, onProgress: (done: number, total: number) => void) => Promise<unknown>): void;
}

export interface SnippetExportProps {
  map: MapDocument;
  centre: Point;
  /** The snippet's rectangle on the screen, in whole pixels. */
  rectangle: { width: number; height: number };
  extras: SnippetExtras;
  run: SnippetRun;
}

export function SnippetPngControls({ map, centre, rectangle, extras, run }: SnippetExportProps) {
  const [resolution, setResolution] = useState<ExportResolution>(DEFAULT_EXPORT_RESOLUTION);
  const regions = [snippetStageSize(rectangle.width, rectangle.height)];
  const scale = exportScale(resolution, regions);
  const check = checkExportSize(regions, scale);
  const failure = check.ok ? null : check.message;
  const line = run.progress ?? failure;
  return (
    <>
      <ResolutionPicker value={resolution} onChange={setResolution} regions={regions} disabled={run.busy} />
      <div className="snippet-scale">
        <button
          type="button"
          className="primary"
          disabled={run.busy || !check.ok}
          onClick={() =>
            run.start((signal, onProgress) => exportMapSnippet(map, centre, rectangle, scale, extras, { signal, onProgress }))
          }
        >
          Pobierz PNG
        </button>
      </div>
      <span className="snippet-size" data-testid="snippet-size" role={run.progress === null && failure !== null ? 'alert' : undefined}>
        {line}
      </span>
    </>
  );
}
