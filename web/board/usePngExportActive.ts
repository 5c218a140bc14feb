// Whether the board's PNG export mode is on, as a hook: false until the
// export store registers.
import { useSyncExternalStore } from 'react';
import { followDocStores, isPngExportActive } from '../model/docStores';

const subscribePngExport = (listener: () => void) => followDocStores(['pngExport'], listener);

export function usePngExportActive(): boolean {
  return useSyncExternalStore(subscribePngExport, isPngExportActive, isPngExportActive);
}
