// A text field that keeps what is typed apart from the value it shows:
// leaving it or Enter commits the typed text, Escape drops it.
import { useState, type InputHTMLAttributes } from 'react';
import { MAX_NAME_LENGTH } from '../model/limits';

export interface DraftTextInputProps
  extends Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'defaultValue' | 'onChange' | 'onBlur' | 'onKeyDown'> {
  value: string;
  /** Given the typed text as it is; called only when something was typed. */
  onCommit: (text: string) => void;
}

export function DraftTextInput({ value, onCommit, ...rest }: DraftTextInputProps) {
  const [draft, setDraft] = useState<string | null>(null);
  const commit = () => {
    if (draft === null) return;
    setDraft(null);
    onCommit(draft);
  };
  return (
    <input
      type="text"
      maxLength={MAX_NAME_LENGTH}
      {...rest}
      value={draft ?? value}
      onChange={(event) => setDraft(event.target.value)}
      onBlur={commit}
      onKeyDown={(event) => {
        if (event.key === 'Enter') {
          event.preventDefault();
          commit();
        } else if (event.key === 'Escape') {
          event.preventDefault();
          event.stopPropagation();
          setDraft(null);
        }
      }}
    />
  );
}
