// Tests that keyboard handlers use to step aside for text fields and dialogs.

/** True for input, textarea and select elements and for content-editable elements. */
export function isEditableTarget(target: EventTarget | null | undefined): boolean {
  if (typeof Element === 'undefined' || !(target instanceof Element)) return false;
  const tag = target.tagName.toLowerCase();
  if (tag === 'input' || tag === 'textarea' || tag === 'select') return true;
  if ((target as HTMLElement).isContentEditable) return true;
  return target.getAttribute('contenteditable') === 'true';
}

/** Selector of modal and non-modal dialogs, prompts (`alertdialog`) included. */
export const DIALOG_SELECTOR = '[role="dialog"], [role="alertdialog"]';

/** True when the dialog is the last dialog of the page, none lying above it. */
export function isTopmostDialog(dialog: Element | null): boolean {
  const dialogs = document.querySelectorAll(DIALOG_SELECTOR);
  return dialog !== null && dialogs[dialogs.length - 1] === dialog;
}

/** True when the document holds any dialog, a prompt included. */
export function isDialogOpen(): boolean {
  return typeof document !== 'undefined' && document.querySelector(DIALOG_SELECTOR) !== null;
}

/** The board, map and timeline canvases. */
export const CANVAS_SELECTOR =
  '[data-testid="board-canvas"], [data-testid="map-canvas"], [data-testid="timeline-canvas"]';

/**
 * True when a key landed on no particular control: the target is no element,
 * is the document's body or root, or lies inside a canvas.
 */
export function isCanvasTarget(target: EventTarget | null | undefined): boolean {
  if (typeof Element === 'undefined' || !(target instanceof Element)) return true;
  const doc = target.ownerDocument;
  if (target === doc.body || target === doc.documentElement) return true;
  return target.closest(CANVAS_SELECTOR) !== null;
}
