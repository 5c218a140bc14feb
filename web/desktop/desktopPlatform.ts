// The page's one access to the desktop host: its named commands, the page's
// own window and the file-system service, as plain asynchronous operations.
// Host answers are checked before use; a failed command rejects with the
// host's text unchanged.
import { z } from 'zod';
import { errorText } from './errorText';
import { createFolderFs, type FolderFs } from './folderFs';
import { splitImageReply, type FetchedImage } from './imageReply';
import * as ipc from './ipc';

export type CloseHandler = () => boolean | Promise<boolean>;

export interface DesktopPlatform {
  fs: FolderFs;
  /** The chosen folder (already granted by the host), or null when cancelled. */
  pickFolder(title: string): Promise<string | null>;
  /** The canonical path of the granted folder. */
  grant(path: string): Promise<string>;
  loadRoot(): Promise<string | null>;
  saveRoot(path: string): Promise<void>;
  machineId(): Promise<string>;
  reveal(path: string): Promise<void>;
  revealFile(path: string): Promise<void>;
  openUrl(url: string): Promise<void>;
  /** The saved file's path, or null when the user cancelled. */
  saveFile(blob: Blob, name: string): Promise<string | null>;
  revealSaved(path: string): Promise<void>;
  /** Rejects with an `ImageLinkError`. */
  fetchImage(url: string): Promise<FetchedImage>;
  /**
   * From now on each close request of the window awaits the handler: true
   * lets the window close, false keeps it. There is no way back, and a reload
   * of the page drops the handler.
   */
  onCloseRequested(handler: CloseHandler): Promise<void>;
  closeWindow(): Promise<void>;
  reload(): void;
}

const text = z.string();
const textOrNull = z.string().nullable();

/** A close handler's answer; one that fails lets the window close, so it never sticks open. */
export async function closeAllowed(handler: CloseHandler): Promise<boolean> {
  try {
    return (await handler()) !== false;
  } catch (failure) {
    console.error('Obsługa zamykania okna nie powiodła się; okno zostanie zamknięte.', failure);
    return true;
  }
}

export async function createPlatform(): Promise<DesktopPlatform> {
  const fs = createFolderFs();

  const allowExitQuietly = () =>
    ipc.allowExit().catch((failure: unknown) => console.warn('allow_exit nie powiodło się:', failure));

  return {
    fs,
    pickFolder: async (title) => textOrNull.parse(await ipc.invoke('pick_folder', { title })),
    grant: async (path) => text.parse(await ipc.invoke('allow_folder', { path })),
    loadRoot: async () => textOrNull.parse(await ipc.invoke('get_root')),
    saveRoot: async (path) => {
      await ipc.invoke('set_root', { path });
    },
    machineId: async () => text.parse(await ipc.invoke('machine_id')),
    reveal: async (path) => {
      await ipc.invoke('reveal_folder', { path });
    },
    revealFile: async (path) => {
      await ipc.invoke('reveal_media', { path });
    },
    openUrl: async (url) => {
      await ipc.invoke('open_url', { url });
    },
    saveFile: async (blob, name) => {
      const bytes = new Uint8Array(await blob.arrayBuffer());
      // A lone surrogate (JSON allows one, so a board name from an archive may hold it) would make the
      // encoding throw; it becomes U+FFFD, as the host's decoding would have it.
      const header = encodeURIComponent(name.toWellFormed());
      return textOrNull.parse(await ipc.invokeRaw('save_file', bytes, { 'x-file-name': header }));
    },
    revealSaved: async (path) => {
      await ipc.invoke('reveal_saved', { path });
    },
    fetchImage: async (url) => {
      let reply: unknown;
      try {
        reply = await ipc.invoke('fetch_image', { url });
      } catch (failure) {
        const imageLink = await import('../media/imageLink');
        throw imageLink.linkErrorFromCode(errorText(failure));
      }
      return splitImageReply(ipc.answerBytes(reply));
    },
    onCloseRequested: async (handler) => {
      await ipc.onCloseRequested(() => {
        void closeAllowed(handler).then(async (allowed) => {
          if (!allowed) return;
          await allowExitQuietly();
          await ipc.destroyWindow().catch((failure: unknown) => console.error('Nie udało się zamknąć okna.', failure));
        });
      });
    },
    closeWindow: async () => {
      await allowExitQuietly();
      await ipc.destroyWindow();
    },
    reload: () => window.location.reload(),
  };
}
