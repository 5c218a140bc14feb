// Bringing a field of the properties panel into focus from a menu or a quick
// action. The panel renders after the selection or its collapsed flag
// changes, so each helper tries on the next animation frames until the
// control is there, and gives up silently after the last try.
import { shellStore } from '../ui/shellStore';

export const FOCUS_ATTEMPTS = 20;

const PANEL = '.props-panel';
const FIRST_CONTROL = ['button', 'input', 'textarea', 'select'].map((tag) => `${PANEL} ${tag}`).join(', ');

export function expandPropertiesPanel(): void {
  const shell = shellStore.getState();
  if (shell.propsCollapsed) shell.setPropsCollapsed(false);
}

/** Runs the attempt on each of the next animation frames until it returns true, at most FOCUS_ATTEMPTS times. */
function retryOnFrames(attempt: () => boolean): void {
  let left = FOCUS_ATTEMPTS;
  const tick = (): void => {
    left -= 1;
    if (attempt() || left === 0) return;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

function focusFound(control: Element | null): boolean {
  if (!(control instanceof HTMLElement)) return false;
  control.scrollIntoView({ block: 'nearest' });
  control.focus();
  return true;
}

/** Expands the panel and focuses its first button, input, text area or select. */
export function focusPropertiesPanel(): void {
  expandPropertiesPanel();
  retryOnFrames(() => focusFound(document.querySelector(FIRST_CONTROL)));
}

/** Expands the panel, opens the section with that head text and focuses what the selector finds in the panel. */
export function focusPanelSection(headText: string, selector: string): void {
  expandPropertiesPanel();
  retryOnFrames(() => {
    const panel = document.querySelector(PANEL);
    if (!panel) return false;
    const head = Array.from(panel.querySelectorAll('.section-head')).find(
      (candidate) => candidate.textContent?.trim() === headText,
    );
    if (head instanceof HTMLElement && head.getAttribute('aria-expanded') === 'false') head.click();
    return focusFound(panel.querySelector(selector));
  });
}

export function focusNoteField(): void {
  focusPanelSection('Notatka', 'textarea[aria-label="Notatka"]');
}

export function focusLabelField(): void {
  focusPanelSection('Wygląd', '[aria-label="Etykieta"]');
}
