// The user guide's dialog, which the layout mounts while the guide is open.
// The guide sits above the shell, so it hands its component in when the page is composed.
import type { ComponentType } from 'react';
import { createSlot } from '../model/slot';

export interface HelpDialogProps {
  onClose: () => void;
}

const view = createSlot<ComponentType<HelpDialogProps>>('setHelpDialogView');

export function setHelpDialogView(next: ComponentType<HelpDialogProps> | null): () => void {
  return view.set(next);
}

export function helpDialogView(): ComponentType<HelpDialogProps> | null {
  return view.get() ?? null;
}
