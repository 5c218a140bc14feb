// The modal question for parts of the page below the prompt module: the
// module is loaded on the first question (in the browser too) and reused.
// The application frame tells where it comes from with `setPromptLoader`.
import { createSlot } from '../model/slot';
import type { AskOptions } from './askOptions';

export type Ask = (options: AskOptions) => Promise<number>;

const loadPrompt = createSlot<() => Promise<Ask>>('setPromptLoader');
let loaded: Promise<Ask> | null = null;

/** Installs how the prompt module is loaded; null removes it. Answers the removal. */
export function setPromptLoader(load: (() => Promise<Ask>) | null): () => void {
  const emptySlot = loadPrompt.set(load);
  loaded = null;
  return () => {
    if (loadPrompt.get() !== load) return;
    emptySlot();
    loaded = null;
  };
}

/**
 * Asks through the prompt module and resolves with the pressed button's
 * index. Fails when no loader is installed or the module cannot be loaded;
 * a failed load is tried again at the next question.
 */
export async function askPrompt(options: AskOptions): Promise<number> {
  const load = loadPrompt.get();
  if (load === undefined) throw new Error('Brak okna pytań');
  if (loaded === null) {
    const attempt = load();
    loaded = attempt;
    attempt.catch(() => {
      if (loaded === attempt) loaded = null;
    });
  }
  const ask = await loaded;
  return ask(options);
}
