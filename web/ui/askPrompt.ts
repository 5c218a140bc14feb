// The modal question for parts of the page below the prompt module: the
// module is loaded on the first question (in the browser too) and reused.
// The application frame tells where it comes from with `setPromptLoader`.
import type { AskOptions } from './askOptions';

export type Ask = (options: AskOptions) => Promise<number>;

let loadPrompt: (() => Promise<Ask>) | null = null;
let loaded: Promise<Ask> | null = null;

/** Installs how the prompt module is loaded; null removes it. */
export function setPromptLoader(load: (() => Promise<Ask>) | null): void {
  loadPrompt = load;
  loaded = null;
}

/**
 * Asks through the prompt module and resolves with the pressed button's
 * index. Fails when no loader is installed or the module cannot be loaded;
 * a failed load is tried again at the next question.
 */
export async function askPrompt(options: AskOptions): Promise<number> {
  if (loadPrompt === null) throw new Error('Brak okna pytań');
  if (loaded === null) {
    const attempt = loadPrompt();
    loaded = attempt;
    attempt.catch(() => {
      if (loaded === attempt) loaded = null;
    });
  }
  const ask = await loaded;
  return ask(options);
}
