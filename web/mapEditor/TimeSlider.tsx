// The slider that sets the moment the map is filtered to: a step back or
// forward to the neighbouring time, a range from the first to the last time,
// the moment shown, and "Wszystko" to lift the filter.
import { formatDateTime } from '../model/dateTime';

export interface TimeSliderProps {
  /** Distinct and ascending, at least one. */
  times: readonly number[];
  value: number | null;
  onChange(value: number | null): void;
}

export function TimeSlider({ times, value, onChange }: TimeSliderProps) {
  const first = times[0];
  const last = times[times.length - 1];
  const at = value ?? last;
  const earlier = times.filter((t) => t < at);
  const previous = earlier.length > 0 ? earlier[earlier.length - 1] : null;
  const next = value === null ? undefined : times.find((t) => t > at);
  return (
    <div className="time-slider" role="group" aria-label="Suwak czasu">
      <button
        type="button"
        aria-label="Poprzednie wydarzenie"
        title="Poprzednie wydarzenie"
        disabled={previous === null}
        onClick={() => previous !== null && onChange(previous)}
      >
        ◀
      </button>
      <input
        type="range"
        aria-label="Czas"
        min={first}
        max={last}
        step={60000}
        value={Math.min(Math.max(at, first), last)}
        disabled={first === last}
        onChange={(event) => onChange(Number(event.currentTarget.value))}
      />
      <button
        type="button"
        aria-label="Następne wydarzenie"
        title="Następne wydarzenie"
        disabled={next === undefined}
        onClick={() => next !== undefined && onChange(next)}
      >
        ▶
      </button>
      <span className="time-slider-label">{value === null ? 'Wszystko' : `Do: ${formatDateTime(value)}`}</span>
      <button type="button" disabled={value === null} onClick={() => onChange(null)}>
        Wszystko
      </button>
    </div>
  );
}
