import { useTheme } from './useTheme';

export const ACCENT_GRID = '#2f6fb5';
export const ACCENT_CORK = '#e39b3c';

/** Colour of selections and highlights drawn on the canvases. */
export function useAccentColor(): string {
  const { theme } = useTheme();
  return theme.board.kind === 'cork' ? ACCENT_CORK : ACCENT_GRID;
}
