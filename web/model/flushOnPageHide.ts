// Saves a store's pending changes when the page is hidden or left.

export interface FlushesSaves {
  getState(): { flushSaves(): Promise<void> };
}

export function flushOnPageHide(store: FlushesSaves): () => void {
  const flush = (): void => {
    store
      .getState()
      .flushSaves()
      .catch((error: unknown) => console.warn('Nie udało się zapisać zmian przy zamykaniu strony', error));
  };
  const onVisibilityChange = (): void => {
    if (document.visibilityState === 'hidden') flush();
  };
  window.addEventListener('pagehide', flush);
  document.addEventListener('visibilitychange', onVisibilityChange);
  return () => {
    window.removeEventListener('pagehide', flush);
    document.removeEventListener('visibilitychange', onVisibilityChange);
  };
}
