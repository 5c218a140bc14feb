import { useEffect, useRef, useState } from 'react';
import { MAX_NAME_LENGTH } from '../../model/limits';
import { storageBackendStore, useStorageBackend } from '../../model/storageBackendStore';
import { setNewCaseDialogOpen, useNewCaseDialogOpen } from '../../ui/newCaseDialogStore';
import { Modal } from '../../ui/Modal';
import type { ChosenFolder } from './caseFolderTarget';
import {
  CASE_TEMPLATES,
  createCaseFromTemplate,
  DEFAULT_CASE_NAME,
  TEMPLATE_DESCRIPTIONS,
  type CaseTemplateId,
} from './caseTemplates';
import { NewCaseFolderRow } from './NewCaseFolderRow';

/** Closes the dialog, makes the case and, when a folder was chosen, records it as the case's folder. */
async function createCase(template: CaseTemplateId, name: string, folder: ChosenFolder | null): Promise<void> {
  setNewCaseDialogOpen(false);
  const caseId = createCaseFromTemplate(template, name);
  const api = storageBackendStore.getState().api;
  if (!api || !folder) return;
  try {
    await api.assignCaseFolder(caseId, name, folder);
  } catch (error) {
    console.warn('Nie udało się zapamiętać folderu quovra', error);
  }
}

function NewCaseForm() {
  const api = useStorageBackend((s) => s.api);
  const [name, setName] = useState(DEFAULT_CASE_NAME);
  const [folder, setFolder] = useState<ChosenFolder | null>(null);
  const inputRef = useRef<HTMLInputElement | null>(null);
  useEffect(() => {
    inputRef.current?.focus();
    inputRef.current?.select();
  }, []);

  const cancel = () => setNewCaseDialogOpen(false);
  const create = (template: CaseTemplateId) => void createCase(template, name, api ? folder : null);

  return (
    <Modal label="Nowe quovra" className="new-case-dialog" onCancel={cancel}>
      <label className="new-case-name">
        Nazwa quovr
        <input
          ref={inputRef}
          value={name}
          maxLength={MAX_NAME_LENGTH}
          onChange={(event) => setName(event.target.value)}
          onKeyDown={(event) => {
            if (event.key !== 'Enter') return;
            event.preventDefault();
            create('empty');
          }}
        />
      </label>
      {api ? <NewCaseFolderRow api={api} name={name} chosen={folder} onChoose={setFolder} /> : null}
      <p className="new-case-hint">Wybierz szablon (Enter w polu nazwy tworzy puste quovra):</p>
      <div className="template-tiles">
        {CASE_TEMPLATES.map((template) => (
          <button key={template.id} type="button" className="template-tile" onClick={() => create(template.id)}>
            <b>{template.label}</b>
            <span>{TEMPLATE_DESCRIPTIONS[template.id]}</span>
          </button>
        ))}
      </div>
      <div className="modal-actions">
        <button type="button" onClick={cancel}>
          Anuluj
        </button>
      </div>
    </Modal>
  );
}

/** The new-case dialog; a fresh form every time it opens. */
export function NewCaseDialog() {
  const open = useNewCaseDialogOpen();
  return open ? <NewCaseForm /> : null;
}
