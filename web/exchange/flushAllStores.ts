// Every store's pending saves written to the database, so that reading the
// database sees what the user sees: before an archive is exported or imported.
import { flushDataStores } from '../model/dataStores';
import { workspaceStore } from '../model/workspaceStore';
import { flushMentionRenames } from '../registry/mentions/mentionRenames';

/** Pending mention renames first (they change records), then every store's queue at once. */
export async function flushAllStores(): Promise<void> {
  flushMentionRenames();
  await Promise.all([workspaceStore.getState().flushSaves(), flushDataStores()]);
}
