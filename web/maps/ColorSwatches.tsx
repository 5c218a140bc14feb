// The drawing colours as a row of swatches.
import { MAP_DRAW_PALETTE } from './mapEditorStore';

export function ColorSwatches({ value, onChange }: { value: string; onChange(color: string): void }) {
  return (
    <div className="swatches" role="group" aria-label="Kolor">
      {MAP_DRAW_PALETTE.map((color) => (
        <button
          key={color}
          type="button"
          className="swatch"
          aria-label={`Kolor ${color}`}
          aria-pressed={value === color}
          style={{ background: color }}
          onClick={() => onChange(color)}
        />
      ))}
    </div>
  );
}
