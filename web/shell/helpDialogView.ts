// The user guide's dialog, which the layout mounts while the guide is open.
// The guide sits above the shell, so it hands its component in as it loads.
import type { ComponentType } from 'react';

export interface HelpDialogProps {
  onClose: () => void;
}

let view: ComponentType<HelpDialogProps> | null = null;

export function setHelpDialogView(next: ComponentType<HelpDialogProps> | null): void {
  view = next;
}

export function helpDialogView(): ComponentType<HelpDialogProps> | null {
  return view;
}
