// The desktop variant's modal question. Prompts are strictly one at a time:
// each call waits behind the previous prompt, and a prompt that fails does not
// block the ones behind it.
import { flushSync } from 'react-dom';
import { createRoot, type Root } from 'react-dom/client';
import { ASK_WITHDRAWN, type AskOptions } from './askOptions';
import { PromptDialog } from './PromptDialog';

export const OVERLAY_ID = 'desktop-overlay';

let chain: Promise<unknown> = Promise.resolve();
let root: Root | null = null;
let shown = 0;
// The open prompt's way to fail when its rendering fails.
let failOpen: ((failure: unknown) => void) | null = null;

function overlayRoot(): Root {
  if (root === null) {
    const overlay = document.createElement('div');
    overlay.id = OVERLAY_ID;
    document.body.appendChild(overlay);
    root = createRoot(overlay, {
      onUncaughtError: (failure) => failOpen?.(failure),
    });
  }
  return root;
}

function showPrompt(options: AskOptions, withdrawn?: AbortSignal): Promise<number> {
  return new Promise<number>((resolve, reject) => {
    const target = overlayRoot();
    let open = true;
    const withdraw = () => answer(ASK_WITHDRAWN);
    const close = () => {
      open = false;
      failOpen = null;
      withdrawn?.removeEventListener('abort', withdraw);
      flushSync(() => target.render(null));
    };
    // React has already taken the failed prompt down.
    failOpen = (failure) => {
      if (!open) return;
      open = false;
      failOpen = null;
      withdrawn?.removeEventListener('abort', withdraw);
      reject(failure);
    };
    const answer = (index: number) => {
      if (!open) return;
      close();
      resolve(index);
    };
    shown += 1;
    flushSync(() => target.render(<PromptDialog key={shown} options={options} onAnswer={answer} />));
    if (open) withdrawn?.addEventListener('abort', withdraw, { once: true });
  });
}

/**
 * Shows the question once every earlier prompt is answered; resolves with the
 * pressed button's index, or with `ASK_WITHDRAWN` once `withdrawn` is aborted
 * (the question is then taken down, or never shown).
 */
export function ask(options: AskOptions, withdrawn?: AbortSignal): Promise<number> {
  const answer = chain.then(() => (withdrawn?.aborted ? ASK_WITHDRAWN : showPrompt(options, withdrawn)));
  chain = answer.catch(() => undefined);
  return answer;
}
