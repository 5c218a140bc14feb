// Deleting a case that lives in a folder of its own outside the root: the
// user decides whether the files in that folder go too. The deletion itself
// always goes ahead; the answer only tells the mirror what to do with the
// outside folder.
import type { StoreApi } from 'zustand/vanilla';
import type { WorkspaceState } from '../model/workspaceTypes';
import type { AskOptions } from './askOptions';
import { displayPath } from './displayPath';

export function deleteFilesPrompt(folder: string): AskOptions {
  return {
    title: 'Usuwanie quovr',
    text: `Usunąć też pliki z folderu ${displayPath(folder)}?`,
    buttons: ['Zostaw pliki', 'Usuń pliki'],
    danger: 1,
    cancel: 0,
  };
}

export interface DeleteCaseChoiceDeps {
  workspace: StoreApi<WorkspaceState>;
  /** The case's folder outside the root, or undefined for a case inside it. */
  outsideFolder: (caseId: string) => string | undefined;
  ask: (options: AskOptions) => Promise<number>;
  /** Case id → whether the user chose to delete the files of its outside folder. */
  choices: Map<string, boolean>;
}

/** Makes the workspace store ask first, before a case goes, about an outside folder's files; answers the removal. */
export function askBeforeDeleteCase(deps: DeleteCaseChoiceDeps): () => void {
  return deps.workspace.getState().onBeforeDeleteCase(async (caseId) => {
    const folder = deps.outsideFolder(caseId);
    if (folder !== undefined) deps.choices.set(caseId, (await deps.ask(deleteFilesPrompt(folder))) === 1);
  });
}
