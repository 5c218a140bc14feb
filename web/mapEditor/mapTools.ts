// The map editor's tools in the order of its tool bar, with their labels,
// keys and the tool tips' hints.
import type { ToolIconName } from '../ui/icons';
import type { MapToolId } from '../maps/mapEditorStore';

export interface MapToolEntry {
  id: MapToolId;
  label: string;
  key: string;
  icon: ToolIconName;
}

export const MAP_TOOLS: readonly MapToolEntry[] = [
  { id: 'select', label: 'Zaznacz', key: 'V', icon: 'select' },
  { id: 'brush', label: 'Pędzel', key: 'B', icon: 'brush' },
  { id: 'line', label: 'Linia', key: 'L', icon: 'line' },
  { id: 'area', label: 'Obszar', key: 'A', icon: 'area' },
  { id: 'place', label: 'Miejsce', key: 'M', icon: 'place' },
  { id: 'text', label: 'Tekst', key: 'T', icon: 'text' },
  { id: 'snippet', label: 'Wycinek', key: 'W', icon: 'snippet' },
];

export const MAP_TOOL_HINTS: Readonly<Record<MapToolId, string>> = {
  select: 'zaznaczanie i przesuwanie',
  brush: 'rysowanie odręczne',
  line: 'linia; Shift — strzałka',
  area: 'obszar z wierzchołków — zamknięty obszar to nowe miejsce',
  place: 'kliknij na mapie, aby dodać miejsce',
  text: 'napis na mapie',
  snippet: 'wycinek mapy na tablicę lub do PNG',
};
