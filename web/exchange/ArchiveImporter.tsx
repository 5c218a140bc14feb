import { useEffect, useRef, useState } from 'react';
import { runImport } from '../model/runningImports';
import { useWorkspace } from '../model/workspaceStore';
import { importAndReport, importFailureText } from './importAndReport';
import { ImportError } from './importError';
import { ImportTargetDialog } from './ImportTargetDialog';
import { registerImportOpener } from './openImport';
import type { ImportTarget } from './prepareImport';
import { readArchive, type ArchiveContents } from './readArchive';

/**
 * Reads the chosen file; a board archive waits for its target, any other goes
 * into new cases at once. Reading counts as a running import, which closing
 * the window awaits; an archive read once the window closes without waiting
 * is not imported.
 */
function readChosen(file: File, wait: (contents: ArchiveContents) => void): Promise<void> {
  return runImport((signal) => readAndImport(file, wait, signal));
}

async function readAndImport(file: File, wait: (contents: ArchiveContents) => void, signal: AbortSignal): Promise<void> {
  let contents: ArchiveContents;
  try {
    contents = await readArchive(file);
  } catch (error) {
    if (!(error instanceof ImportError)) console.warn('Nie udało się odczytać archiwum', error);
    useWorkspace.getState().toast('error', importFailureText(error));
    return;
  }
  if (signal.aborted) return;
  if (contents.manifest.scope === 'board') wait(contents);
  else await importAndReport(contents, { kind: 'new' });
}

/** The archive file picker, and the target choice of a board archive while it waits. */
export function ArchiveImporter() {
  const inputRef = useRef<HTMLInputElement | null>(null);
  const [waiting, setWaiting] = useState<ArchiveContents | null>(null);
  const cases = useWorkspace((s) => s.cases);

  useEffect(() => registerImportOpener(() => inputRef.current?.click()), []);

  const confirm = (target: ImportTarget) => {
    const contents = waiting;
    setWaiting(null);
    if (contents !== null) void importAndReport(contents, target);
  };

  return (
    <>
      <input
        ref={inputRef}
        type="file"
        accept=".zip,application/zip"
        data-testid="import-input"
        hidden
        onChange={(event) => {
          const file = event.target.files?.[0];
          // Cleared at once, so that choosing the same file again starts another import.
          event.target.value = '';
          if (file !== undefined) void readChosen(file, setWaiting);
        }}
      />
      {waiting !== null ? <ImportTargetDialog cases={cases} onConfirm={confirm} onCancel={() => setWaiting(null)} /> : null}
    </>
  );
}
