// Test fixtures of the workspace store.
import type { WorkspacePersistence } from './workspaceStore';

/** Persistence that keeps nothing and loads nothing: the store runs in memory. */
export const noPersistence: WorkspacePersistence = {
  loadCasesAndBoards: async () => ({ cases: [], boards: [] }),
  putCase: async () => {},
  putBoard: async () => {},
  deleteBoards: async () => {},
  deleteCase: async () => ({ images: [], media: [] }),
};
