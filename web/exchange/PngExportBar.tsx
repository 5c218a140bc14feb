// The bar of the board's PNG export mode: the regions as chips, the
// resolution, the size of the images or why they cannot be made, the
// progress of a running export, "Eksportuj" and "Anuluj".
import type Konva from 'konva';
import type { RefObject } from 'react';
import { checkExportSize, exportScale, scaledSize } from './exportSettings';
import { exportSizeText } from './exportSize';
import { pngExportStore, usePngExport } from './pngExportStore';
import { ResolutionPicker } from './ResolutionPicker';
import { runBoardExport } from './runBoardExport';

export const EXPORT_BAR_HINT = 'Przeciągnij, aby zaznaczyć obszary do eksportu.';

interface PngExportBarProps {
  /** The board canvas's stage, which the export renders. */
  stage: RefObject<Konva.Stage | null>;
}

export function PngExportBar({ stage }: PngExportBarProps) {
  const { regions, resolution, busy, progress } = usePngExport((s) => ({
    regions: s.regions,
    resolution: s.resolution,
    busy: s.busy,
    progress: s.progress,
  }));
  const { removeRegion, setResolution, cancel } = pngExportStore.getState();
  const scale = exportScale(resolution, regions);
  const check = regions.length > 0 ? checkExportSize(regions, scale) : ({ ok: true } as const);
  const sizes = regions.map((region) => exportSizeText(scaledSize(region, scale)));
  return (
    <div className="png-export-bar" role="region" aria-label="Eksport PNG" data-testid="png-export-bar">
      <span className="png-export-hint">{EXPORT_BAR_HINT}</span>
      {regions.length > 0 && (
        <div className="png-export-regions">
          {regions.map((_, index) => (
            <span key={index} className="png-export-chip" title={sizes[index]}>
              <span className="png-export-chip-label">{`Obszar ${index + 1}`}</span>
              <button type="button" aria-label={`Usuń obszar ${index + 1}`} disabled={busy} onClick={() => removeRegion(index)}>
                ✕
              </button>
            </span>
          ))}
        </div>
      )}
      <ResolutionPicker value={resolution} onChange={setResolution} regions={regions} disabled={busy} />
      {regions.length > 0 &&
        (check.ok ? (
          <span className="png-export-size" data-testid="png-export-size">
            {sizes.join('; ')}
          </span>
        ) : (
          <span className="png-export-size" data-testid="png-export-size" role="alert">
            {check.message}
          </span>
        ))}
      {busy && progress && (
        <span className="png-export-progress" role="status">
          Renderowanie {progress.done}/{progress.total}…
        </span>
      )}
      <div className="png-export-actions">
        <button
          type="button"
          className="primary"
          disabled={regions.length === 0 || busy || !check.ok}
          onClick={() => void runBoardExport(stage.current)}
        >
          Eksportuj
        </button>
        <button type="button" onClick={cancel}>
          Anuluj
        </button>
      </div>
    </div>
  );
}
