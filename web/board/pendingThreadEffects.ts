// What the insertion helpers hand on to the threads, which come later: the
// colour and width last chosen for a thread, and acting on what a new thread
// between two cards means (a person–place thread offers its stay bubble), and
// whether the thread tool has its first end (for the hint bar).
// Until the threads land these give the theme's defaults and do nothing; the
// module that brings them replaces the bodies.

/** The colour and width last chosen for a thread; empty until someone chooses. */
export function lastThreadStyle(): { color?: string; width?: number } {
  return {};
}

/** Acts on what the new thread between the two ends means. */
export function applyThreadEffect(_a: { id: string; item?: string }, _b: { id: string; item?: string }): void {
  // Filled in by the thread model.
}

/** Whether the thread tool has chosen its first end; a hook. */
export function useHasThreadStart(): boolean {
  return false;
}
