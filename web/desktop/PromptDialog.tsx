import { useEffect, useRef } from 'react';
import { useFocusTrap } from '../ui/useFocusTrap';
import type { AskOptions } from './askOptions';

/** A modal question answered by the index of the pressed button. */
export function PromptDialog({ options, onAnswer }: { options: AskOptions; onAnswer: (index: number) => void }) {
  const dialogRef = useRef<HTMLDivElement | null>(null);
  const lastRef = useRef<HTMLButtonElement | null>(null);
  useFocusTrap(dialogRef);
  // After the trap has noted where the focus was, so that it can give it back.
  useEffect(() => {
    lastRef.current?.focus();
  }, []);
  const last = options.buttons.length - 1;
  return (
    <div className="modal-backdrop">
      <div
        ref={dialogRef}
        className="modal desktop-modal"
        role="alertdialog"
        aria-modal="true"
        aria-label={options.title}
        onKeyDown={(event) => {
          if (event.key !== 'Escape') return;
          event.preventDefault();
          event.stopPropagation();
          onAnswer(options.cancel ?? 0);
        }}
      >
        <h2>{options.title}</h2>
        <p>{options.text}</p>
        <div className="modal-actions">
          {options.buttons.map((label, index) => (
            <button
              key={index}
              ref={index === last ? lastRef : undefined}
              type="button"
              className={index === options.danger ? 'danger' : undefined}
              onClick={() => onAnswer(index)}
            >
              {label}
            </button>
          ))}
        </div>
      </div>
    </div>
  );
}
