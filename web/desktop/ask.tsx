// The desktop variant's modal question. Prompts are strictly one at a time:
// each call waits behind the previous prompt, and a prompt that fails does not
// block the ones behind it.
import { flushSync } from 'react-dom';
import { createRoot, type Root } from 'react-dom/client';
import type { AskOptions } from './askOptions';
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

function showPrompt(options: AskOptions): Promise<number> {
  return new Promise<number>((resolve, reject) => {
    const target = overlayRoot();
    let open = true;
    const close = () => {
      open = false;
      failOpen = null;
      flushSync(() => target.render(null));
    };
    // React has already taken the failed prompt down.
    failOpen = (failure) => {
      if (!open) return;
      open = false;
      failOpen = null;
      reject(failure);
    };
    const answer = (index: number) => {
      if (!open) return;
      close();
      resolve(index);
    };
    shown += 1;
    flushSync(() => target.render(<PromptDialog key={shown} options={options} onAnswer={answer} />));
  });
}

/** Shows the question once every earlier prompt is answered; resolves with the pressed button's index. */
export function ask(options: AskOptions): Promise<number> {
  const answer = chain.then(() => showPrompt(options));
  chain = answer.catch(() => undefined);
  return answer;
}
