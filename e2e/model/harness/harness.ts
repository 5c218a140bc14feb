// A test-only page: exposes the page's workspace store so the end-to-end test
// can drive it without the interface. Built separately from the product.
import { workspaceStore } from '../../../web/model/workspaceStore';

declare global {
  interface Window {
    morvennaWorkspace?: typeof workspaceStore;
  }
}

window.morvennaWorkspace = workspaceStore;
