// What the element view calls into parts of the page that come later: the
// thread hover highlight and the recording player. Until
// each lands its body does nothing; the module that brings it replaces the
// body here.

/** The pointer entered an element: starts the 150 ms hover highlight of its threads. */
export function hoverElement(_id: string): void {
  // Filled in by the thread drawing.
}

/** The pointer left an element. */
export function unhoverElement(_id: string): void {
  // Filled in by the thread drawing.
}

/** Opens the recording player for a recording card. */
export function openRecordingPlayer(_elementId: string): void {
  // Filled in by the recording player.
}
