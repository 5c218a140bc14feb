// One moment of a recording: its time and label edited in place, committed on
// leaving a field or on Enter, and once more when the row goes away mid-edit.
import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { formatMomentTime, parseMomentTime } from '../../media/moments';
import type { RecordingMoment } from '../../model/boardRecords';
import { MAX_NAME_LENGTH } from '../../model/limits';

export type MomentChanges = Partial<RecordingMoment>;

export interface MomentRowProps {
  m: RecordingMoment;
  index: number;
  onEdit: (changes: MomentChanges) => void;
  onRemove: () => void;
  onSeek?: (seconds: number) => void;
  onOpenAt?: (seconds: number) => void;
  /** Shows or hides the editor's time error. */
  onBad: (isBad: boolean) => void;
}

const onEnter = (commit: () => void) => (event: KeyboardEvent<HTMLInputElement>) => {
  if (event.key === 'Enter' && !event.nativeEvent.isComposing) commit();
};

export function MomentRow({ m, index, onEdit, onRemove, onSeek, onOpenAt, onBad }: MomentRowProps) {
  const [typedTime, setTypedTime] = useState<string | undefined>(undefined);
  const [typedLabel, setTypedLabel] = useState<string | undefined>(undefined);
  // What is pending when the row goes away, read by its last clean-up.
  const pending = useRef({ typedTime, typedLabel, m, onEdit });
  pending.current = { typedTime, typedLabel, m, onEdit };

  useEffect(
    () => () => {
      const { typedTime: time, typedLabel: label, m: moment, onEdit: edit } = pending.current;
      const changes: MomentChanges = {};
      const t = time === undefined ? null : parseMomentTime(time);
      // An invalid time is dropped without a word: there is nobody left to tell.
      if (t !== null && t !== moment.t) changes.t = t;
      if (label !== undefined && label !== moment.label) changes.label = label;
      if (Object.keys(changes).length > 0) edit(changes);
    },
    [],
  );

  const time = formatMomentTime(m.t);

  const commitTime = () => {
    if (typedTime === undefined) return;
    const t = parseMomentTime(typedTime);
    if (t === null) {
      onBad(true);
      return;
    }
    onBad(false);
    setTypedTime(undefined);
    pending.current.typedTime = undefined;
    if (t !== m.t) onEdit({ t });
  };

  const commitLabel = () => {
    if (typedLabel === undefined) return;
    setTypedLabel(undefined);
    pending.current.typedLabel = undefined;
    if (typedLabel !== m.label) onEdit({ label: typedLabel });
  };

  return (
    <li className="moment-row">
      {onSeek && (
        <button
          type="button"
          className="moment-seek"
          aria-label={`Odtwórz od ${time}`}
          title={`Odtwórz od ${time}`}
          onClick={() => onSeek(m.t)}
        >
          ▶
        </button>
      )}
      <input
        type="text"
        className="moment-time"
        aria-label={`Czas momentu ${index + 1}`}
        value={typedTime ?? time}
        onChange={(event) => setTypedTime(event.target.value)}
        onBlur={commitTime}
        onKeyDown={onEnter(commitTime)}
      />
      <input
        type="text"
        className="moment-label"
        aria-label={`Opis momentu ${index + 1}`}
        placeholder="Opis"
        maxLength={MAX_NAME_LENGTH}
        value={typedLabel ?? m.label}
        onChange={(event) => setTypedLabel(event.target.value)}
        onBlur={commitLabel}
        onKeyDown={onEnter(commitLabel)}
      />
      {onOpenAt && (
        <button type="button" className="moment-open" onClick={() => onOpenAt(m.t)}>
          Otwórz od {time}
        </button>
      )}
      <button
        type="button"
        className="moment-remove"
        aria-label={`Usuń moment ${time}`}
        title="Usuń moment"
        onClick={onRemove}
      >
        ×
      </button>
    </li>
  );
}
