// The desktop host's save handler behind `saveBlob`: the host asks the user
// where to write the file in its save dialog, and the page then tells where
// it went, with a way to show the file in the system's file manager.
import type { StoreApi } from 'zustand/vanilla';
import type { SaveHandler } from '../model/saveBlob';
import type { WorkspaceState } from '../model/workspaceTypes';
import type { DesktopPlatform } from './desktopPlatform';
import { displayPath } from './displayPath';
import { errorText } from './errorText';

export const REVEAL_SAVED_LABEL = 'Pokaż w folderze';

/**
 * Saves through the host: a cancelled dialog answers false and says nothing;
 * a saved file raises "Zapisano: <path>" with the action that shows it. A
 * failed save rejects, for the exporter to report in its own words.
 */
export function createDesktopSaveHandler(
  platform: Pick<DesktopPlatform, 'saveFile' | 'revealSaved'>,
  workspace: StoreApi<WorkspaceState>,
): SaveHandler {
  const toast: WorkspaceState['toast'] = (...args) => workspace.getState().toast(...args);
  return async (blob, name) => {
    const path = await platform.saveFile(blob, name);
    if (path === null) return false;
    toast('info', `Zapisano: ${displayPath(path)}`, {
      label: REVEAL_SAVED_LABEL,
      // The host knows the file by the path it answered, not by the one shown.
      run: () => {
        platform.revealSaved(path).catch((failure: unknown) => toast('error', `Nie udało się pokazać pliku: ${errorText(failure)}`));
      },
    });
    return true;
  };
}
