// The window's key and paste handlers, installed once by the application root
// for its life.
import { handleGlobalKeyDown } from './globalKeyDown';
import { handleGlobalPaste } from './globalPaste';

export function installGlobalShortcuts(target: Window = window): () => void {
  const onKeyDown = (event: KeyboardEvent) => handleGlobalKeyDown(event);
  const onPaste = (event: ClipboardEvent) => handleGlobalPaste(event);
  target.addEventListener('keydown', onKeyDown);
  target.addEventListener('paste', onPaste);
  return () => {
    target.removeEventListener('keydown', onKeyDown);
    target.removeEventListener('paste', onPaste);
  };
}
