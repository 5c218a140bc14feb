// The text scale of one element: a slider whose arrow-key steps stay one
// undo step until it loses focus, and a way back to 100%.
import { resetFontScale } from '../elementCommands';
import { useElementPatch } from '../livePatch';
import { fontScaleOf } from '../../cards/fontScale';
import type { BoardElement } from '../../model/boardRecords';

export const SCALE_PERCENT = { min: 70, max: 250, step: 10 } as const;

export interface TextScaleSliderProps {
  percent: number;
  onChange: (percent: number) => void;
  /** Ends the run of changes: pointer up and blur, not key up. */
  onEnd: () => void;
}

/** "Rozmiar tekstu" from 70 to 250%. */
export function TextScaleSlider({ percent, onChange, onEnd }: TextScaleSliderProps) {
  return (
    <label>
      Rozmiar tekstu
      <input
        type="range"
        aria-label="Rozmiar tekstu"
        min={SCALE_PERCENT.min}
        max={SCALE_PERCENT.max}
        step={SCALE_PERCENT.step}
        value={percent}
        onChange={(event) => onChange(Number(event.target.value))}
        onPointerUp={onEnd}
        onBlur={onEnd}
      />
    </label>
  );
}

export function TextScaleProps({ element }: { element: BoardElement }) {
  const live = useElementPatch(element.id);
  const percent = Math.round(fontScaleOf(element) * 100);
  return (
    <div className="font-scale-field">
      <TextScaleSlider
        percent={percent}
        onChange={(value) => live.patch({ fontScale: value / 100 }, true)}
        onEnd={() => live.endLive()}
      />
      <span className="font-scale-value">{percent}%</span>
      <button type="button" disabled={percent === 100} onClick={() => resetFontScale(element.id)}>
        100%
      </button>
    </div>
  );
}
