import { useEffect, useRef, type ReactNode } from 'react';
import { useFocusTrap } from './useFocusTrap';

export interface ModalProps {
  /** The dialog's accessible name. */
  label: string;
  /** Classes of the dialog box besides `modal`. */
  className?: string;
  /** Escape inside the dialog (unless already handled) and a click beside it. */
  onCancel(): void;
  children: ReactNode;
}

/**
 * A modal dialog over a backdrop, with the focus kept inside while it is the
 * topmost one. A dialog none of whose fields takes the focus as it opens
 * takes it itself, so that Escape closes it at once.
 */
export function Modal({ label, className, onCancel, children }: ModalProps) {
  const ref = useRef<HTMLDivElement | null>(null);
  useFocusTrap(ref);
  useEffect(() => {
    const dialog = ref.current;
    if (dialog && !dialog.contains(document.activeElement)) dialog.focus({ preventScroll: true });
  }, []);
  return (
    <div
      className="modal-backdrop"
      onClick={(event) => {
        if (event.target === event.currentTarget) onCancel();
      }}
    >
      <div
        ref={ref}
        className={className ? `modal ${className}` : 'modal'}
        role="dialog"
        aria-modal="true"
        aria-label={label}
        tabIndex={-1}
        onKeyDown={(event) => {
          if (event.key !== 'Escape' || event.defaultPrevented) return;
          event.preventDefault();
          event.stopPropagation();
          onCancel();
        }}
      >
        {children}
      </div>
    </div>
  );
}
