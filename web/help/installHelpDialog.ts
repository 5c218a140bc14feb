// Hands the guide's dialog to the layout, which mounts it while the guide is open.
import { setHelpDialogView } from '../shell/helpDialogView';
import { HelpDialog } from './HelpDialog';

export function installHelpDialog(): () => void {
  return setHelpDialogView(HelpDialog);
}
