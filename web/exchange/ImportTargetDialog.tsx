import { useEffect, useRef, useState } from 'react';
import type { Case } from '../model/boardRecords';
import { Modal } from '../ui/Modal';
import type { ImportTarget } from './prepareImport';

export interface ImportTargetDialogProps {
  cases: readonly Pick<Case, 'id' | 'name'>[];
  onConfirm(target: ImportTarget): void;
  onCancel(): void;
}

/** The option value of "Nowe quovra"; case ids are never empty. */
const NEW_CASE = '';

/** Where a board archive goes: new cases, or one of the cases that exist. */
export function ImportTargetDialog({ cases, onConfirm, onCancel }: ImportTargetDialogProps) {
  const [choice, setChoice] = useState(NEW_CASE);
  const selectRef = useRef<HTMLSelectElement | null>(null);
  useEffect(() => selectRef.current?.focus(), []);

  const confirm = () => onConfirm(choice === NEW_CASE ? { kind: 'new' } : { kind: 'existing', caseId: choice });

  return (
    <Modal label="Import tablicy" className="import-target-dialog" onCancel={onCancel}>
      <p>Dokąd zaimportować tablicę?</p>
      <select ref={selectRef} aria-label="Quovra" value={choice} onChange={(event) => setChoice(event.target.value)}>
        <option value={NEW_CASE}>Nowe quovra</option>
        {cases.map((record) => (
          <option key={record.id} value={record.id}>
            {record.name}
          </option>
        ))}
      </select>
      <div className="modal-actions">
        <button type="button" onClick={onCancel}>
          Anuluj
        </button>
        <button type="button" className="primary" onClick={confirm}>
          Importuj
        </button>
      </div>
    </Modal>
  );
}
