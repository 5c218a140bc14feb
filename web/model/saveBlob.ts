// The page's one exit for the files it makes (PNG pictures, archives,
// chronicles): in a browser a download, in the desktop host the save handler
// the desktop start-up installs, which asks the host where to write.
import { createSlot } from './slot';

/** Saves the file: true when saved, false when the user cancelled; rejects when saving failed. */
export type SaveHandler = (blob: Blob, name: string) => Promise<boolean>;

/** How long a download's object address stays valid after the click. */
export const DOWNLOAD_URL_LIFETIME_MS = 10000;

const saveHandler = createSlot<SaveHandler>('setSaveHandler', { desktopOnly: true });

/** Installs the save handler, null removes it. The desktop start-up calls it once. */
export function setSaveHandler(handler: SaveHandler | null): () => void {
  return saveHandler.set(handler);
}

/** Whether a save handler reports the saved file itself (the desktop host); a browser's download does not. */
export function hasSaveHandler(): boolean {
  return saveHandler.get() !== undefined;
}

/**
 * Saves the blob under the suggested name: through the installed handler, or
 * as a download, which answers true at once.
 */
export function saveBlob(blob: Blob, name: string): Promise<boolean> {
  const handler = saveHandler.get();
  if (handler !== undefined) return handler(blob, name);
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), DOWNLOAD_URL_LIFETIME_MS);
  return Promise.resolve(true);
}

/**
 * A user-given name as a part of a file name: trimmed, in lower case, without
 * the characters file systems refuse, each run of white space one hyphen. It
 * may come out empty, or begin or end with a hyphen.
 */
export function safeFileName(name: string): string {
  return name
    .trim()
    .toLowerCase()
    .replace(/[\\/:*?"<>|]/gu, '')
    .replace(/\s+/gu, '-');
}
