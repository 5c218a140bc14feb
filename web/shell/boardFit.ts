// Fitting the open board's view to all its cards. The board canvas registers
// how; until it does, fitting does nothing.
let fitAll: (() => void) | null = null;

export function registerFitAllElements(fit: () => void): () => void {
  fitAll = fit;
  return () => {
    if (fitAll === fit) fitAll = null;
  };
}

/** Fits the active board's view to all its cards, when the canvas has registered the fit. */
export function fitAllElements(): void {
  fitAll?.();
}
