// The chronicle export dialog: PDF or page pictures, their quality, the
// orientation, event notes and a date range that narrows the chronicle.
import { useRef, useState, type ReactNode } from 'react';
import { backdropPress } from '../ui/backdropPress';
import { Tooltip } from '../ui/Tooltip';
import { useFocusTrap } from '../ui/useFocusTrap';
import type { ChronicleExportOptions, ChronicleFormat, ChronicleSource } from './chronicleDoc';
import { exportChronicle } from './exportChronicle';

export const RANGE_ORDER_MESSAGE = '„Od” musi być przed „Do”.';

/** A date field's value (YYYY-MM-DD) as local midnight, or at its last millisecond. */
export function dayBound(value: string, endOfDay: boolean): number | undefined {
  const match = /^(\d{4,})-(\d{2})-(\d{2})$/u.exec(value);
  if (match === null) return undefined;
  const [year, month, day] = [Number(match[1]), Number(match[2]) - 1, Number(match[3])];
  const date = endOfDay ? new Date(year, month, day, 23, 59, 59, 999) : new Date(year, month, day);
  // new Date(y, m, d) reads years 0 to 99 as 1900 to 1999.
  date.setFullYear(year, month, day);
  const time = date.getTime();
  return Number.isFinite(time) ? time : undefined;
}

function Radio<T extends string | number | boolean>(props: {
  name: string;
  value: T;
  chosen: T;
  onChoose: (value: T) => void;
  children: ReactNode;
}) {
  return (
    <label>
      <input
        type="radio"
        name={props.name}
        checked={props.chosen === props.value}
        onChange={() => props.onChoose(props.value)}
      />
      {props.children}
    </label>
  );
}

export function ChronicleExportDialog({ src, onClose }: { src: ChronicleSource; onClose: () => void }) {
  const [format, setFormat] = useState<ChronicleFormat>('pdf');
  const [dpi, setDpi] = useState<150 | 300>(300);
  const [landscape, setLandscape] = useState(false);
  const [includeNotes, setIncludeNotes] = useState(false);
  const [from, setFrom] = useState('');
  const [to, setTo] = useState('');
  const [busy, setBusy] = useState(false);
  const dialog = useRef<HTMLDivElement | null>(null);
  useFocusTrap(dialog);

  const start = dayBound(from, false);
  const end = dayBound(to, false);
  // Compared as days, not as texts: a year of five digits sorts before "2024" as text.
  const isRangeReversed = start !== undefined && end !== undefined && start > end;
  const close = () => {
    if (!busy) onClose();
  };
  const backdrop = backdropPress(close);

  const run = async () => {
    setBusy(true);
    const options: ChronicleExportOptions = { format, landscape, includeNotes };
    if (format === 'png') options.dpi = dpi;
    const fromTime = dayBound(from, false);
    const toTime = dayBound(to, true);
    if (fromTime !== undefined) options.from = fromTime;
    if (toTime !== undefined) options.to = toTime;
    const saved = await exportChronicle(src, options);
    setBusy(false);
    if (saved) onClose();
  };

  const pdf = format === 'pdf';
  const primary = busy ? (pdf ? 'Tworzenie PDF…' : 'Tworzenie obrazów…') : pdf ? 'Eksportuj PDF' : 'Eksportuj obrazy';

  return (
    <div className="modal-backdrop" {...backdrop}>
      <div
        ref={dialog}
        className="modal chronicle-pdf-dialog"
        role="dialog"
        aria-modal="true"
        aria-label="Eksport kroniki"
        aria-busy={busy || undefined}
        onClick={(event) => event.stopPropagation()}
        onKeyDown={(event) => {
          if (event.key !== 'Escape' || event.defaultPrevented) return;
          event.preventDefault();
          event.stopPropagation();
          close();
        }}
      >
        <h2>Eksport kroniki</h2>
        <fieldset>
          <legend>Format</legend>
          <Radio name="chronicle-format" value="pdf" chosen={format} onChoose={setFormat}>
            {' PDF'}
          </Radio>
          <Radio name="chronicle-format" value="png" chosen={format} onChoose={setFormat}>
            {' Obrazy (PNG) — każda strona A4 osobno'}
          </Radio>
        </fieldset>
        {!pdf && (
          <fieldset>
            <legend>Jakość obrazów</legend>
            <Tooltip label="300 dpi">
              <span>
                <Radio name="chronicle-dpi" value={300} chosen={dpi} onChoose={setDpi}>
                  {' Najwyższa (do druku)'}
                </Radio>
              </span>
            </Tooltip>
            <Tooltip label="150 dpi">
              <span>
                <Radio name="chronicle-dpi" value={150} chosen={dpi} onChoose={setDpi}>
                  {' Średnia (lżejszy plik)'}
                </Radio>
              </span>
            </Tooltip>
          </fieldset>
        )}
        <fieldset>
          <legend>Orientacja</legend>
          <Radio name="pdf-orient" value="portrait" chosen={landscape ? 'landscape' : 'portrait'} onChoose={() => setLandscape(false)}>
            {' Pionowa'}
          </Radio>
          <Radio name="pdf-orient" value="landscape" chosen={landscape ? 'landscape' : 'portrait'} onChoose={() => setLandscape(true)}>
            {' Pozioma'}
          </Radio>
        </fieldset>
        <label className="chronicle-notes">
          <input
            type="checkbox"
            checked={includeNotes}
            disabled={busy}
            onChange={(event) => setIncludeNotes(event.target.checked)}
          />
          {' Dołącz notatki wydarzeń'}
        </label>
        <fieldset>
          <legend>Zakres dat (puste = wszystko)</legend>
          <label>
            {'Od '}
            <input type="date" aria-label="Od" value={from} onChange={(event) => setFrom(event.target.value)} />
          </label>
          <label>
            {'Do '}
            <input type="date" aria-label="Do" value={to} onChange={(event) => setTo(event.target.value)} />
          </label>
        </fieldset>
        {isRangeReversed && (
          <p className="field-error" role="alert">
            {RANGE_ORDER_MESSAGE}
          </p>
        )}
        <div className="modal-actions">
          <button type="button" disabled={busy} onClick={close}>
            Anuluj
          </button>
          <button
            type="button"
            className="primary"
            autoFocus
            disabled={busy || isRangeReversed}
            onClick={() => void run()}
          >
            {primary}
          </button>
        </div>
      </div>
    </div>
  );
}
