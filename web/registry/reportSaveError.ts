import { workspaceStore } from '../model/workspaceStore';
import { saveFailureText } from '../model/saveFailureText';

/** The error toast of every registry store for a failed save or deletion. */
export function reportSaveError(error: unknown): void {
  workspaceStore.getState().toast('error', saveFailureText(error));
}
