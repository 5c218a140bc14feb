// Questions asked below the desktop folder come from its prompt module, which
// is loaded on the first question.
import { setPromptLoader } from '../ui/askPrompt';

export function installPromptLoader(): () => void {
  return setPromptLoader(() => import('../desktop/prompts').then((module) => module.ask));
}
