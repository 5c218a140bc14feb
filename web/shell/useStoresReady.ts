import { useWorkspace } from '../model/workspaceStore';

/**
 * Whether the seven stores the interface waits for are ready. The persons,
 * maps, timelines, links, places and case-events stores join here as they
 * land; a store that does not exist yet has nothing to load.
 */
export function useStoresReady(): boolean {
  const workspace = useWorkspace((s) => s.ready);
  return workspace;
}
