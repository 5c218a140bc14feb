import { useEffect, useRef } from 'react';

export const INFO_TOAST_MS = 4000;
export const ACTION_TOAST_MS = 8000;

/** What a toast view needs of the workspace store's toast. */
export interface ToastLike {
  id: string;
  kind: 'info' | 'error';
  text: string;
  action?: { label: string; run: () => void };
}

/** How long an info toast stays; error toasts stay until closed (null). */
export function toastLifetime(toast: Pick<ToastLike, 'kind' | 'action'>): number | null {
  if (toast.kind === 'error') return null;
  return toast.action ? ACTION_TOAST_MS : INFO_TOAST_MS;
}

export function ToastView({ toast, dismiss }: { toast: ToastLike; dismiss: (id: string) => void }) {
  const dismissRef = useRef(dismiss);
  dismissRef.current = dismiss;
  const { id, kind, action } = toast;

  // Restarts only when the toast's id, kind or action change.
  useEffect(() => {
    const lifetime = toastLifetime({ kind, action });
    if (lifetime === null) return undefined;
    const timer = setTimeout(() => dismissRef.current(id), lifetime);
    return () => clearTimeout(timer);
  }, [id, kind, action]);

  return (
    <div className={`toast toast-${kind}`} role={kind === 'error' ? 'alert' : 'status'}>
      <span>{toast.text}</span>
      {action ? (
        <button
          type="button"
          className="toast-action"
          onClick={() => {
            dismiss(id);
            action.run();
          }}
        >
          {action.label}
        </button>
      ) : null}
      {kind === 'error' ? (
        <button type="button" className="toast-close" aria-label="Zamknij" onClick={() => dismiss(id)}>
          ✕
        </button>
      ) : null}
    </div>
  );
}
