// The page's access to the storage folder and the host, published in the
// storage-backend store once the folder is open: case folders, recordings'
// files, revealing and opening, relinking and switching the root.
import type { StoreApi } from 'zustand/vanilla';
import type { DesktopApi } from '../model/storageBackendStore';
import type { WorkspaceState } from '../model/workspaceTypes';
import type { AskOptions } from './askOptions';
import { CASES_DIR, defaultCaseDir } from './caseFolders';
import { caseFolderSlug } from './caseFolderSlug';
import type { DesktopPlatform } from './desktopPlatform';
import type { DesktopSession } from './desktopSession';
import { displayPath } from './displayPath';
import { errorText } from './errorText';
import { baseName, isInsideFolder, listVisible, ROOT_PICK_TITLE, usableRoot, withoutTrailingSeparators } from './folderChoice';
import type { OpenedFolder } from './openFolder';

export const CASE_FOLDER_PICK_TITLE = 'Folder zapisu quovr';
export const RELINK_PICK_TITLE = 'Wskaż folder quovr';
export const CASE_FOLDER_INSIDE_ROOT = 'Wybierz folder poza folderem quovr — albo zostaw miejsce domyślne.';
export const RELINK_NOT_FOUND = 'W wybranym folderze nie ma tych quovr (brak pliku quovra.json tych quovr).';
export const RECORDING_CASE_MISSING = 'Nie znaleziono quovr tego nagrania.';

export const folderOpenFailedText = (failure: unknown) => `Nie udało się otworzyć folderu: ${errorText(failure)}`;
export const caseFolderFailedText = (failure: unknown) => `Nie udało się zapamiętać folderu quovr: ${errorText(failure)}`;

export interface DesktopApiDeps {
  platform: DesktopPlatform;
  opened: OpenedFolder;
  session: Pick<DesktopSession, 'switchRoot'>;
  workspace: StoreApi<WorkspaceState>;
  ask: (options: AskOptions) => Promise<number>;
}

export function createDesktopApi(deps: DesktopApiDeps): DesktopApi {
  const { platform, opened, session } = deps;
  const root = opened.root;
  const toastError = (text: string) => deps.workspace.getState().toast('error', text);

  /** The folder the user chose, or null when cancelled; a failing dialog is reported and counts as none. */
  const chooseFolder = async (title: string): Promise<string | null> => {
    try {
      return await platform.pickFolder(title);
    } catch (failure) {
      toastError(folderOpenFailedText(failure));
      return null;
    }
  };

  const api: DesktopApi = {
    rootPath: root,
    missing: opened.missing,

    defaultCaseFolder: (caseName) => `${displayPath(root)}/${CASES_DIR}/${caseFolderSlug(caseName)}--…`,

    displayPath,

    async pickCaseFolder() {
      const folder = await chooseFolder(CASE_FOLDER_PICK_TITLE);
      if (folder === null) return null;
      if (isInsideFolder(folder, root)) {
        toastError(CASE_FOLDER_INSIDE_ROOT);
        return null;
      }
      try {
        return { path: folder, empty: (await listVisible(platform.fs, folder)).length === 0 };
      } catch (failure) {
        toastError(folderOpenFailedText(failure));
        return null;
      }
    },

    assignCaseFolder(caseId, caseName, choice) {
      const folder = choice.empty
        ? choice.path
        : `${withoutTrailingSeparators(choice.path)}/${baseName(defaultCaseDir({ id: caseId, name: caseName }))}`;
      // The route is in place before this returns, so the case's first write already goes there.
      opened.setCaseFolder(caseId, folder).catch((failure: unknown) => toastError(caseFolderFailedText(failure)));
      return Promise.resolve();
    },

    async relinkCase(caseId) {
      const folder = await chooseFolder(RELINK_PICK_TITLE);
      if (folder === null) return;
      let found: boolean;
      try {
        found = await opened.relinkCase(caseId, folder);
      } catch (failure) {
        toastError(caseFolderFailedText(failure));
        return;
      }
      if (found) await session.switchRoot(root);
      else toastError(RELINK_NOT_FOUND);
    },

    showFolder(path = root) {
      platform.reveal(path).catch((failure: unknown) => toastError(folderOpenFailedText(failure)));
    },

    async changeFolder() {
      const folder = await chooseFolder(ROOT_PICK_TITLE);
      if (folder === null) return;
      let next: string | null;
      try {
        next = await usableRoot(platform.fs, deps.ask, folder);
      } catch (failure) {
        toastError(folderOpenFailedText(failure));
        return;
      }
      if (next !== null && next !== root) await session.switchRoot(next);
    },

    writeMediaFile: (record, blob, progress, signal) => opened.writeMediaFile(record, blob, progress, signal),
    removeMediaFile: (record) => opened.removeMediaFile(record),
    mediaFilePath: (record) => opened.mediaFilePath(record),
    hasMediaFile: (record) => opened.hasMediaFile(record),
    readMediaBytes: (record) => opened.readMediaBytes(record),
    openUrl: (url) => platform.openUrl(url),

    async revealMedia(record) {
      const path = opened.mediaFilePath(record);
      if (path === null) throw new Error(RECORDING_CASE_MISSING);
      await platform.revealFile(path);
    },
  };
  return api;
}
