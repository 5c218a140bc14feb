// The calendar picker of a record's time: a button showing the date and time
// that opens a month grid with quick choices and a typed time of day. Every
// class here begins with "dt-": the record dialogs leave Enter inside it alone.
import { useId, useState, type KeyboardEvent } from 'react';
import { dateValue, formatDateTime, pad2 } from '../../model/dateTime';
import {
  MONTH_NAMES,
  WEEKDAY_NAMES,
  combineDayAndTime,
  dayBefore,
  dayOf,
  formatDay,
  minutesOfDay,
  monthGrid,
  parseTimeOfDay,
} from './localDays';

export interface DateTimePickerProps {
  label: string;
  value: number | null;
  onChange: (time: number | null) => void;
  clearable?: boolean;
  /** A message shown under the field. */
  error?: string;
  /** The clock that gives the current time and today's date. */
  now?: () => number;
  /**
   * The time an empty field works from in place of today (the end of a range
   * passes its start): its month is shown, a typed time goes to its day and a
   * picked day takes its time of day. "Dziś" and "Wczoraj" still mean today
   * and yesterday, at that time of day.
   */
  reference?: number | null;
}

interface ShownMonth {
  year: number;
  month: number;
}

function monthOf(time: number): ShownMonth {
  const d = new Date(time);
  return { year: d.getFullYear(), month: d.getMonth() };
}

function shiftMonth({ year, month }: ShownMonth, by: number): ShownMonth {
  const index = year * 12 + month + by;
  return { year: Math.floor(index / 12), month: ((index % 12) + 12) % 12 };
}

export function DateTimePicker(props: DateTimePickerProps) {
  const { label, onChange, clearable = false, error, now = Date.now } = props;
  // A value that is not a date (a damaged record's NaN) shows as no date.
  const value = dateValue(props.value);
  // The time the field works from: its value, else the reference, else none (today).
  const base = value ?? dateValue(props.reference);
  const errorId = useId();
  const [open, setOpen] = useState(false);
  const [shown, setShown] = useState<ShownMonth>(() => monthOf(base ?? now()));
  const [followed, setFollowed] = useState(base);
  const [typedTime, setTypedTime] = useState<string | null>(null);
  const [timeInvalid, setTimeInvalid] = useState(false);

  // The shown month follows the value (or the reference of an empty field)
  // whenever it changes to a time.
  if (base !== followed) {
    setFollowed(base);
    if (base !== null) setShown(monthOf(base));
  }

  const timeOfDay = base !== null ? minutesOfDay(base) : 0;
  const today = dayOf(now());
  const todayText = formatDay(today);
  const valueDayText = value !== null ? formatDay(dayOf(value)) : null;
  const valueText = value !== null ? formatDateTime(value) : null;

  const pick = (day: Date, minutes: number) => {
    const time = combineDayAndTime(day, minutes);
    if (time === null) return;
    setShown(monthOf(time));
    onChange(time);
  };

  const commitTime = () => {
    if (typedTime === null) return;
    const minutes = parseTimeOfDay(typedTime);
    if (minutes === null) {
      setTimeInvalid(true);
      return;
    }
    setTypedTime(null);
    setTimeInvalid(false);
    pick(base !== null ? dayOf(base) : today, minutes);
  };

  const onTimeKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    commitTime();
  };

  const shownTime = typedTime ?? (value !== null ? `${pad2(Math.floor(timeOfDay / 60))}:${pad2(timeOfDay % 60)}` : '');

  return (
    <div className="dt-picker" role="group" aria-label={label}>
      <span className="dt-label">{label}</span>
      <div className="dt-row">
        <button
          type="button"
          className="dt-value"
          aria-label={`${label}: ${valueText ?? 'brak'}`}
          aria-expanded={open}
          aria-invalid={error ? true : undefined}
          aria-describedby={error ? errorId : undefined}
          onClick={() => setOpen((o) => !o)}
        >
          {valueText ?? 'Brak daty'}
        </button>
        {clearable && value !== null && (
          <button type="button" className="dt-mini" onClick={() => onChange(null)}>
            Wyczyść
          </button>
        )}
      </div>
      {error && (
        <span className="field-error" role="alert" id={errorId}>
          {error}
        </span>
      )}
      {open && (
        <div className="dt-pop">
          <div className="dt-quick">
            <button type="button" className="dt-mini" onClick={() => {
                const time = now();
                pick(dayOf(time), minutesOfDay(time));
              }}>
              Teraz
            </button>
            <button type="button" className="dt-mini" onClick={() => pick(today, timeOfDay)}>
              Dziś
            </button>
            <button type="button" className="dt-mini" onClick={() => pick(dayBefore(today), timeOfDay)}>
              Wczoraj
            </button>
          </div>
          <div className="dt-month">
            <button
              type="button"
              className="dt-nav"
              aria-label="Poprzedni miesiąc"
              onClick={() => setShown((s) => shiftMonth(s, -1))}
            >
              ‹
            </button>
            <span className="dt-month-name" aria-live="polite">
              {MONTH_NAMES[shown.month]} {shown.year}
            </span>
            <button
              type="button"
              className="dt-nav"
              aria-label="Następny miesiąc"
              onClick={() => setShown((s) => shiftMonth(s, 1))}
            >
              ›
            </button>
          </div>
          <div className="dt-grid" role="grid" aria-label="Kalendarz">
            {WEEKDAY_NAMES.map((name) => (
              <span key={name} className="dt-wd" aria-hidden="true">
                {name}
              </span>
            ))}
            {monthGrid(shown.year, shown.month).map((day) => {
              const text = formatDay(day);
              const classes = ['dt-day'];
              if (day.getMonth() !== shown.month) classes.push('other');
              if (text === todayText) classes.push('today');
              return (
                <button
                  key={text}
                  type="button"
                  className={classes.join(' ')}
                  aria-label={text}
                  aria-pressed={text === valueDayText}
                  onClick={() => pick(day, timeOfDay)}
                >
                  {day.getDate()}
                </button>
              );
            })}
          </div>
          <label className="dt-time">
            Godzina
            <input
              type="text"
              inputMode="numeric"
              placeholder="GG:MM"
              aria-label={`${label} — godzina`}
              maxLength={5}
              value={shownTime}
              aria-invalid={timeInvalid ? true : undefined}
              onChange={(event) => {
                setTypedTime(event.target.value);
                setTimeInvalid(false);
              }}
              onBlur={commitTime}
              onKeyDown={onTimeKeyDown}
            />
          </label>
        </div>
      )}
    </div>
  );
}
