// The prompt module: the desktop variant's questions, its folder-picker
// screen, how it shows paths and failures, and its own style sheet. Loaded on
// demand, only inside the desktop host.
import './prompts.css';

export { ask } from './ask';
export type { AskOptions } from './askOptions';
export { displayPath } from './displayPath';
export { errorText } from './errorText';
export { FolderPickerScreen, type FolderPickerScreenProps } from './FolderPickerScreen';
