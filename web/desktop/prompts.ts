// The prompt module: the desktop variant's questions, its folder-picker
// screen, how it shows paths and failures, and its own style sheet. Loaded on
// demand, only inside the desktop host.
import './prompts.css';

export { ask, type AskOptions } from './ask';
export { displayPath } from './displayPath';
export { errorText } from './errorText';
export { FolderPickerScreen, type FolderPickerScreenProps } from './FolderPickerScreen';
