import { useEffect, useRef } from 'react';
import { MAX_NAME_LENGTH } from '../../model/limits';

export interface RenameInputProps {
  initial: string;
  /** The trimmed new name, or null when nothing is to change. Called once. */
  onDone(name: string | null): void;
}

/**
 * The inline rename field: Enter finishes with the trimmed text (nothing when
 * blank); Escape and losing the focus finish with nothing.
 */
export function RenameInput({ initial, onDone }: RenameInputProps) {
  const inputRef = useRef<HTMLInputElement | null>(null);
  const finished = useRef(false);
  const finish = (name: string | null) => {
    if (finished.current) return;
    finished.current = true;
    onDone(name);
  };

  useEffect(() => {
    inputRef.current?.focus();
    inputRef.current?.select();
  }, []);

  return (
    <input
      ref={inputRef}
      className="rename-input"
      aria-label="Nazwa"
      defaultValue={initial}
      maxLength={MAX_NAME_LENGTH}
      onKeyDown={(event) => {
        if (event.key === 'Enter') {
          event.preventDefault();
          const name = event.currentTarget.value.trim();
          finish(name === '' ? null : name);
        } else if (event.key === 'Escape') {
          event.preventDefault();
          finish(null);
        }
      }}
      onBlur={() => finish(null)}
    />
  );
}
