// The desktop start-up module, loaded on demand only inside the desktop host:
// it opens the storage folder before the application renders.
import type { ReactNode } from 'react';
import { setNativeImageFetch } from '../media/imageLink';
import { flushDataStores } from '../model/dataStores';
import { db } from '../model/localDatabase';
import { setMediaFileAddress } from '../model/mediaFiles';
import { setSaveHandler } from '../model/saveBlob';
import { workspaceStore } from '../model/workspaceStore';
import { createPlatform } from './desktopPlatform';
import { convertFileSrc } from './ipc';
import { openFolder } from './openFolder';
import { ask } from './prompts';
import { flushOnLeaving, startDesktop } from './startDesktop';
import { windowInstanceId } from './windowInstanceId';

/**
 * Settles the storage root, takes the folder lock, opens the folder and then
 * shows `app`. Resolves also when the start-up stops at a lock screen;
 * rejects when it fails.
 */
export async function runDesktop(_platform: string, render: (node: ReactNode) => void, app: ReactNode): Promise<void> {
  await startDesktop(render, app, {
    createPlatform,
    db,
    workspace: workspaceStore,
    flushDataStores: () => flushDataStores(),
    ask,
    windowInstanceId,
    openFolder,
    onLeave: flushOnLeaving,
    installMediaAddress: () => setMediaFileAddress(convertFileSrc),
    setSaveHandler,
    setNativeImageFetch,
  });
}
