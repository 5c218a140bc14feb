// Long passes over many files or records let the page's event loop turn now
// and then, so that the window stays responsive while they run.

/** Work of a pass between two turns of the event loop, in milliseconds. */
export const YIELD_AFTER_MS = 40;

/**
 * A function to await between steps of one pass: it lets the event loop turn
 * once the pass has held it for `afterMs`. A timer, not a message: the page's
 * own timers (and what they answer, as input does) get their turn too.
 */
export function turnTaker(afterMs = YIELD_AFTER_MS): () => Promise<void> {
  let lastTurn = performance.now();
  return async () => {
    if (performance.now() - lastTurn < afterMs) return;
    await new Promise<void>((resume) => setTimeout(resume, 0));
    lastTurn = performance.now();
  };
}
