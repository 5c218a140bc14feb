// The modal frame every record dialog shares: the backdrop, the keys, the
// focus trap and the action row. A fresh record is discarded by "Anuluj",
// Escape and the backdrop; an existing one is closed by them.
import { useEffect, useRef, type ReactNode } from 'react';
import { backdropPress } from '../../ui/backdropPress';
import { useConfirm } from '../../ui/ConfirmProvider';
import { DIALOG_SELECTOR } from '../../ui/keyTargets';
import { useFocusTrap } from '../../ui/useFocusTrap';
import type { FreshDraft } from '../recordDialogStores';
import { deleteRecord, discardDraft } from './discardDraft';
import { enterSubmits } from './enterSubmits';
import { RECORD_KINDS, type RecordKind } from './recordKinds';

export interface RecordDialogFrameProps {
  kind: RecordKind;
  /** The record shown. */
  id: string;
  fresh: FreshDraft | null;
  /** Buttons between the first action and the closing one. */
  middleActions?: ReactNode;
  /** The form. */
  children?: ReactNode;
}

/** True when the dialog is the last dialog of the page, none lying above it. */
function isTopmost(dialog: HTMLElement | null): boolean {
  const dialogs = document.querySelectorAll(DIALOG_SELECTOR);
  return dialog !== null && dialogs[dialogs.length - 1] === dialog;
}

export function RecordDialogFrame({ kind, id, fresh, middleActions, children }: RecordDialogFrameProps) {
  const info = RECORD_KINDS[kind];
  const confirm = useConfirm();
  const dialog = useRef<HTMLDivElement | null>(null);
  useFocusTrap(dialog);

  const close = info.close;
  const cancel = () => {
    if (fresh) void discardDraft(kind, id, fresh, confirm);
    else close();
  };
  // The document's Escape listener reads the current record through this.
  const cancelRef = useRef(cancel);
  useEffect(() => {
    cancelRef.current = cancel;
  });

  // Escape closes the topmost dialog, unless something inside has taken it.
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== 'Escape' || event.defaultPrevented || !isTopmost(dialog.current)) return;
      event.preventDefault();
      cancelRef.current();
    };
    document.addEventListener('keydown', onKeyDown);
    return () => document.removeEventListener('keydown', onKeyDown);
  }, []);

  return (
    <div className="modal-backdrop" {...backdropPress(cancel)}>
      <div
        ref={dialog}
        className={`modal ${info.className}`}
        role="dialog"
        aria-modal="true"
        aria-label={info.title}
        onKeyDown={enterSubmits(close)}
      >
        <h2>{info.title}</h2>
        {children}
        <div className="modal-actions">
          {fresh ? (
            <button type="button" onClick={cancel}>
              Anuluj
            </button>
          ) : (
            <button type="button" className="danger" onClick={() => void deleteRecord(kind, id, confirm)}>
              {info.deleteLabel}
            </button>
          )}
          {middleActions}
          {fresh ? (
            <button type="button" className="primary" onClick={close}>
              Dodaj
            </button>
          ) : (
            <button type="button" onClick={close}>
              Zamknij
            </button>
          )}
        </div>
      </div>
    </div>
  );
}
