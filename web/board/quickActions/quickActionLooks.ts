// How each quick action shows: its label (tooltip and accessible name), the
// keys in its tooltip and its icon.
import { ICONS, TOOL_ICONS, type IconComponent } from '../../ui/icons';
import type { QuickActionId } from './quickActionsFor';

export interface QuickActionLook {
  label: string;
  keys?: string;
  icon: IconComponent;
  /** Toggles a popover of that name. */
  popover?: 'color' | 'width';
  danger?: boolean;
}

export const QUICK_ACTION_LOOKS: Readonly<Record<QuickActionId, QuickActionLook>> = Object.freeze({
  color: { label: 'Kolor', icon: ICONS.palette, popover: 'color' },
  width: { label: 'Grubość nitki', icon: ICONS.line, popover: 'width' },
  label: { label: 'Wpisz etykietę nitki', icon: ICONS.label },
  note: { label: 'Notatka', icon: ICONS.note },
  string: { label: 'Poprowadź nitkę', keys: 'przeciągnij na drugi element', icon: TOOL_ICONS.connection },
  duplicate: { label: 'Duplikuj', keys: 'Ctrl+D', icon: ICONS.copy },
  up: { label: 'Wyżej', keys: 'Ctrl+]', icon: ICONS.layerUp },
  down: { label: 'Niżej', keys: 'Ctrl+[', icon: ICONS.layerDown },
  smallerText: { label: 'Mniejszy tekst', icon: ICONS.textSmaller },
  biggerText: { label: 'Większy tekst', icon: ICONS.textBigger },
  delete: { label: 'Usuń', keys: 'Del', icon: ICONS.trash, danger: true },
  more: { label: 'Więcej właściwości', icon: ICONS.more },
  openMap: { label: 'Otwórz mapę', icon: ICONS.open },
  zoomIn: { label: 'Przybliż mapę w oknie', keys: 'kółko myszy', icon: ICONS.add },
  zoomOut: { label: 'Oddal mapę w oknie', keys: 'kółko myszy', icon: ICONS.minus },
  fitMap: { label: 'Cała mapa', icon: ICONS.fit },
  play: { label: 'Odtwórz nagranie', keys: 'dwuklik', icon: ICONS.play },
  openTimeline: { label: 'Otwórz oś czasu', icon: ICONS.open },
});
