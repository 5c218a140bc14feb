// A typed date and time in the fixed form DD.MM.YYYY HH:MM, committed on blur
// or Enter, with the caller's or its own message shown in place.
import { useId, useState, type KeyboardEvent } from 'react';
import { dateValue, formatDateTime, parseDateTime } from '../../model/dateTime';
import { INVALID_DATE_MESSAGE } from './validateRange';

export interface TextDateFieldProps {
  label: string;
  /** Null only when optional. */
  value: number | null;
  optional?: boolean;
  /** Stores the time (or null); returns a message when it refuses it, else null. */
  commit: (time: number | null) => string | null;
}

export function TextDateField(props: TextDateFieldProps) {
  const { label, optional = false, commit } = props;
  // A value that is not a date (a damaged record's NaN) shows as an empty field.
  const value = dateValue(props.value);
  const errorId = useId();
  const [typed, setTyped] = useState<string | null>(null);
  const [message, setMessage] = useState<string | null>(null);

  const commitTyped = () => {
    if (typed === null) return;
    const text = typed.trim();
    let refusal: string | null;
    if (optional && text === '') refusal = commit(null);
    else {
      const time = parseDateTime(text);
      refusal = time === null ? INVALID_DATE_MESSAGE : commit(time);
    }
    if (refusal === null) setTyped(null);
    setMessage(refusal);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      commitTyped();
    } else if (event.key === 'Escape') {
      event.stopPropagation();
      setTyped(null);
      setMessage(null);
    }
  };

  return (
    <div className="date-field">
      <label>
        {label}
        <input
          type="text"
          placeholder={optional ? 'brak' : 'DD.MM.RRRR GG:MM'}
          value={typed ?? (value !== null ? formatDateTime(value) : '')}
          aria-invalid={message ? true : undefined}
          aria-describedby={message ? errorId : undefined}
          onChange={(event) => {
            setTyped(event.target.value);
            setMessage(null);
          }}
          onBlur={commitTyped}
          onKeyDown={onKeyDown}
        />
      </label>
      {message && (
        <span className="field-error" role="alert" id={errorId}>
          {message}
        </span>
      )}
    </div>
  );
}
