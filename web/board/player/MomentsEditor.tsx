// The moments of a recording: the list with its rows, adding at a typed time
// or at the playing time, and a pasted list of moments; at most 200.
import { useRef, useState, type KeyboardEvent } from 'react';
import { parseMomentTime, parseMomentsText, sortMoments } from '../../media/moments';
import type { RecordingMoment } from '../../model/boardRecords';
import { MAX_RECORDING_MOMENTS } from '../../model/limits';
import { MomentRow, type MomentChanges } from './MomentRow';

export const MOMENT_TIME_ERROR = 'Podaj czas jak 1:23:45, 83:12 albo 45.';
export const NO_MOMENTS_PASTED = 'Nie znaleziono momentów — każda linia zaczyna się od czasu, np. „1:23:45 strzały”.';
export const MOMENTS_LIMIT_NOTE = `Osiągnięto limit ${MAX_RECORDING_MOMENTS} momentów.`;
export const pastedBeyondLimit = (added: number, pasted: number) =>
  `Dodano ${added} z ${pasted} — limit ${MAX_RECORDING_MOMENTS} momentów.`;

export interface MomentsEditorProps {
  moments: readonly RecordingMoment[];
  /** Always a whole list, sorted by time. */
  onChange: (moments: RecordingMoment[]) => void;
  /** Given: a moment is added at this time (seconds) rather than at a typed one. */
  currentTime?: number;
  onSeek?: (seconds: number) => void;
  onOpenAt?: (seconds: number) => void;
}

export function MomentsEditor({ moments, onChange, currentTime, onSeek, onOpenAt }: MomentsEditorProps) {
  const [newTime, setNewTime] = useState('');
  const [isBad, setBad] = useState(false);
  const [paste, setPaste] = useState<string | undefined>(undefined);
  const [note, setNote] = useState<string | null>(null);
  // The latest list: a row's change is made to it, not to the list it was drawn with.
  const latest = useRef(moments);
  latest.current = moments;
  const isFull = moments.length >= MAX_RECORDING_MOMENTS;

  const send = (next: RecordingMoment[]) => {
    const sorted = sortMoments(next);
    latest.current = sorted;
    setNote(null);
    onChange(sorted);
  };

  const add = (t: number) => {
    if (latest.current.length >= MAX_RECORDING_MOMENTS) return;
    send([...latest.current, { t, label: '' }]);
  };

  const addTyped = () => {
    const t = parseMomentTime(newTime);
    if (t === null) {
      setBad(true);
      return;
    }
    setBad(false);
    setNewTime('');
    add(t);
  };

  const edit = (index: number, changes: MomentChanges) =>
    send(latest.current.map((moment, i) => (i === index ? { ...moment, ...changes } : moment)));

  const addPasted = () => {
    const pasted = parseMomentsText(paste ?? '');
    if (pasted.length === 0) {
      setNote(NO_MOMENTS_PASTED);
      return;
    }
    const room = Math.max(0, MAX_RECORDING_MOMENTS - latest.current.length);
    const added = pasted.slice(0, room);
    send([...latest.current, ...added]);
    setPaste(undefined);
    if (added.length < pasted.length) setNote(pastedBeyondLimit(added.length, pasted.length));
  };

  const onNewTimeKey = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Enter' && !event.nativeEvent.isComposing) addTyped();
  };

  return (
    <div className="moments-editor">
      {moments.length === 0 ? (
        <p className="moments-empty">Brak momentów.</p>
      ) : (
        <ol className="moments-list">
          {moments.map((moment, index) => (
            <MomentRow
              key={index}
              m={moment}
              index={index}
              onEdit={(changes) => edit(index, changes)}
              onRemove={() => send(latest.current.filter((_, i) => i !== index))}
              onSeek={onSeek}
              onOpenAt={onOpenAt}
              onBad={setBad}
            />
          ))}
        </ol>
      )}
      {isBad && (
        <p className="field-error" role="alert">
          {MOMENT_TIME_ERROR}
        </p>
      )}
      <div className="moments-add">
        {currentTime === undefined ? (
          <>
            <input
              type="text"
              aria-label="Czas nowego momentu"
              placeholder="1:23:45"
              value={newTime}
              disabled={isFull}
              onChange={(event) => {
                setNewTime(event.target.value);
                setBad(false);
              }}
              onKeyDown={onNewTimeKey}
            />
            <button type="button" disabled={isFull} onClick={addTyped}>
              Dodaj moment
            </button>
          </>
        ) : (
          <button type="button" disabled={isFull} onClick={() => add(Math.floor(currentTime))}>
            + Moment tutaj
          </button>
        )}
        <button
          type="button"
          aria-expanded={paste !== undefined}
          disabled={isFull}
          onClick={() => setPaste(paste === undefined ? '' : undefined)}
        >
          Wklej momenty
        </button>
      </div>
      {paste !== undefined && (
        <div className="moments-paste">
          <textarea
            aria-label="Momenty do wklejenia"
            rows={5}
            placeholder={'1:23:45 strzały pod bankiem\n1:31:02 pościg'}
            value={paste}
            onChange={(event) => setPaste(event.target.value)}
          />
          <button type="button" onClick={addPasted}>
            Dodaj z listy
          </button>
        </div>
      )}
      <p className="moments-note" role="status">
        {note ?? (isFull ? MOMENTS_LIMIT_NOTE : null)}
      </p>
    </div>
  );
}
