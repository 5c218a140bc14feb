// The stroke widths of new freehand and line shapes as a row of samples.
import { MAP_STROKE_WIDTHS } from '../maps/mapEditorStore';

export function StrokeWidths({ value, onChange }: { value: number; onChange(width: number): void }) {
  return (
    <div className="map-widths" role="group" aria-label="Grubość">
      {MAP_STROKE_WIDTHS.map((width) => (
        <button
          key={width}
          type="button"
          aria-label={`Grubość ${width}`}
          aria-pressed={value === width}
          onClick={() => onChange(width)}
        >
          <span className="map-width-sample" style={{ height: width }} />
        </button>
      ))}
    </div>
  );
}
