// Settling the storage root at start: the saved root when it can still be
// granted and found, otherwise the folder-picker screen until the user has
// chosen a usable folder.
import type { ReactNode } from 'react';
import type { AskOptions } from './askOptions';
import type { DesktopPlatform } from './desktopPlatform';
import { ROOT_PICK_TITLE, usableRoot } from './folderChoice';
import { FolderPickerScreen } from './FolderPickerScreen';

export function rootNotFoundNotice(saved: string): string {
  return `Nie znaleziono folderu quovr: ${saved}. Wskaż go ponownie albo wybierz inny.`;
}

export interface SavedRoot {
  root: string | null;
  /** Why a saved root is not used. */
  notice?: string;
}

/**
 * The saved root granted again, as the host gives it back. A root that
 * cannot be granted or no longer exists is no root, with a notice naming it.
 */
export async function savedRoot(platform: Pick<DesktopPlatform, 'loadRoot' | 'grant' | 'fs'>): Promise<SavedRoot> {
  const saved = await platform.loadRoot();
  if (saved === null) return { root: null };
  let granted: string | null = null;
  try {
    granted = await platform.grant(saved);
  } catch {
    // Counts as no root.
  }
  const present = granted !== null && (await platform.fs.exists(granted).catch(() => false));
  return present ? { root: granted! } : { root: null, notice: rootNotFoundNotice(saved) };
}

export interface RootPickerDeps {
  platform: Pick<DesktopPlatform, 'pickFolder' | 'fs'>;
  ask: (options: AskOptions) => Promise<number>;
  render: (node: ReactNode) => void;
}

/**
 * Shows the folder-picker screen until the user picks a usable folder.
 * Failures of the dialog or of examining the folder are shown by the screen.
 */
export function pickRootFolder(deps: RootPickerDeps, notice?: string): Promise<string> {
  return new Promise<string>((resolve) => {
    let picked = false;
    const onPick = async (): Promise<string | null> => {
      if (picked) return null;
      const folder = await deps.platform.pickFolder(ROOT_PICK_TITLE);
      if (folder === null) return null;
      const root = await usableRoot(deps.platform.fs, deps.ask, folder);
      if (root !== null) {
        picked = true;
        resolve(root);
      }
      return null;
    };
    deps.render(<FolderPickerScreen onPick={onPick} notice={notice} />);
  });
}
