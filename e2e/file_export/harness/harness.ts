// The page's saving and image links over the real host, built into one
// script that the end-to-end test runs inside the program's own page;
// reachable from the test through `window.__pageSaveHarness`.
import { createDesktopSaveHandler } from '../../../web/desktop/desktopSaveHandler';
import { createPlatform } from '../../../web/desktop/desktopPlatform';
import { fetchImageFromUrl, setNativeImageFetch } from '../../../web/media/imageLink';
import { importImageFile } from '../../../web/media/imageImport';
import { dbGetImage } from '../../../web/model/persistence';
import { saveBlob, setSaveHandler } from '../../../web/model/saveBlob';
import { workspaceStore } from '../../../web/model/workspaceStore';

/** Installs the host's download and save handler, as the desktop start-up does. */
async function install(): Promise<void> {
  const platform = await createPlatform();
  setNativeImageFetch((url) => platform.fetchImage(url));
  setSaveHandler(createDesktopSaveHandler(platform, workspaceStore));
}

/** Takes the image at the address into the case; answers the stored record with its bytes. */
async function importLink(address: string, caseId: string) {
  const file = await fetchImageFromUrl(new URL(address));
  const record = await importImageFile(file, caseId);
  const stored = await dbGetImage(record.id);
  const bytes = stored ? Array.from(new Uint8Array(await stored.blob.arrayBuffer())) : null;
  return { name: record.name, mime: record.mime, width: record.width, height: record.height, caseId: record.caseId, bytes };
}

const toasts = () =>
  workspaceStore.getState().toasts.map((toast) => ({ kind: toast.kind, text: toast.text, action: toast.action?.label ?? null }));

/** Runs the action of the toast at `index`. */
function runToastAction(index: number): void {
  workspaceStore.getState().toasts[index].action!.run();
}

(window as unknown as { __pageSaveHarness: unknown }).__pageSaveHarness = {
  install,
  importLink,
  save: (bytes: number[], name: string) => saveBlob(new Blob([new Uint8Array(bytes)]), name),
  toasts,
  runToastAction,
};
