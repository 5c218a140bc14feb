// One information toast that follows a long piece of work: its text is
// replaced in place while it is shown, and once it has gone (information
// toasts vanish after a while) the next text raises it anew.
import { workspaceStore, type WorkspaceStore } from '../model/workspaceStore';

/** Raises the toast with the first text; the result shows each later text. */
export function progressToast(first: string, workspace: WorkspaceStore = workspaceStore): (text: string) => void {
  let id = workspace.getState().toast('info', first);
  return (text) => {
    const state = workspace.getState();
    if (!state.setToastText(id, text)) id = state.toast('info', text);
  };
}
