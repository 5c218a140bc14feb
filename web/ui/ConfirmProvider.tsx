import { createContext, useCallback, useContext, useEffect, useRef, useState, type ReactNode } from 'react';
import { Modal } from './Modal';

export interface ConfirmOptions {
  ok?: string;
  cancel?: string;
}

export type ConfirmFn = (message: string, options?: ConfirmOptions) => Promise<boolean>;

interface Pending {
  id: number;
  message: string;
  options: ConfirmOptions;
  resolve: (answer: boolean) => void;
}

const refuse: ConfirmFn = () => Promise.resolve(false);
const ConfirmContext = createContext<ConfirmFn>(refuse);

/** The yes/no prompt; outside a `ConfirmProvider` every request is refused. */
export function useConfirm(): ConfirmFn {
  return useContext(ConfirmContext);
}

function ConfirmDialog({ pending, answer }: { pending: Pending; answer: (value: boolean) => void }) {
  const cancelRef = useRef<HTMLButtonElement | null>(null);
  useEffect(() => {
    cancelRef.current?.focus();
  }, [pending]);
  const hasOwnOk = pending.options.ok !== undefined;
  return (
    <Modal label="Potwierdzenie" className="confirm" onCancel={() => answer(false)}>
      <p>{pending.message}</p>
      <div className="modal-actions">
        <button ref={cancelRef} type="button" onClick={() => answer(false)}>
          {pending.options.cancel ?? 'Anuluj'}
        </button>
        <button type="button" className={hasOwnOk ? undefined : 'danger'} onClick={() => answer(true)}>
          {pending.options.ok ?? 'Usuń'}
        </button>
      </div>
    </Modal>
  );
}

/** Holds at most one pending confirmation; a new request refuses the open one. */
export function ConfirmProvider({ children }: { children: ReactNode }) {
  const [pending, setPending] = useState<Pending | null>(null);
  const pendingRef = useRef<Pending | null>(null);
  const nextId = useRef(0);

  const confirm = useCallback<ConfirmFn>((message, options = {}) => {
    return new Promise<boolean>((resolve) => {
      pendingRef.current?.resolve(false);
      nextId.current += 1;
      const next = { id: nextId.current, message, options, resolve };
      pendingRef.current = next;
      setPending(next);
    });
  }, []);

  const answer = useCallback((value: boolean) => {
    const open = pendingRef.current;
    if (!open) return;
    pendingRef.current = null;
    setPending(null);
    open.resolve(value);
  }, []);

  useEffect(
    () => () => {
      pendingRef.current?.resolve(false);
      pendingRef.current = null;
    },
    [],
  );

  return (
    <ConfirmContext.Provider value={confirm}>
      {children}
      {pending ? <ConfirmDialog key={pending.id} pending={pending} answer={answer} /> : null}
    </ConfirmContext.Provider>
  );
}
