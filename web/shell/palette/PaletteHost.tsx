import { CommandPalette } from './CommandPalette';
import { usePaletteOpen } from '../../ui/paletteStore';

/** Mounts a fresh palette on every opening. */
export function PaletteHost() {
  return usePaletteOpen() ? <CommandPalette /> : null;
}
