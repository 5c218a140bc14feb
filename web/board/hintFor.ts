// The hint bar's text for the open document and its tool.
import type { DocKind } from '../model/activeDocumentStore';
import type { BoardToolId } from '../model/workspaceTypes';

export interface HintInput {
  doc: DocKind | null;
  boardTool: BoardToolId;
  /** The thread tool has its first end. */
  connectFirst: boolean;
  mapTool: string;
  /** A place is being pinned on the map. */
  pinning: boolean;
  pngExport: boolean;
  /** Exactly one element is selected and it is a map or timeline window. */
  windowSelected: boolean;
  /** Exactly one element is selected and it is a person or a place card. */
  selectedCard: 'person' | 'place' | null;
  /** The open map's routes panel with the time slider is open. */
  routesOpen: boolean;
}

export const BOARD_TOOL_HINTS: Readonly<Record<BoardToolId, string>> = {
  select: 'zaznaczanie i przesuwanie elementów',
  note: 'kliknij na tablicy, aby postawić notatkę',
  heading: 'kliknij na tablicy, aby postawić nagłówek',
  connection: 'połącz dwa elementy nitką',
};

const WINDOW_HINT =
  'Przeciągnij z pinezki, kształtu lub wydarzenia w oknie, aby poprowadzić nitkę · w oknie mapy strzałki przesuwają kadr (Shift — drobniej) · przeciągnij gdzie indziej, aby przesunąć okno';
const PERSON_HINT = 'Przeciągnij ⊕ do karty miejsca lub pinezki na mapie, aby powiązać osobę z miejscem';
const PLACE_HINT = 'Przeciągnij ⊕ do karty osoby, aby powiązać miejsce z osobą';
const SECOND_END_HINT = 'Kliknij drugi element (albo rzecz w oknie mapy/osi) · Esc anuluje';

const BOARD_HINTS: Readonly<Record<BoardToolId, string>> = {
  select:
    'Kliknij element, aby go zaznaczyć · Shift dodaje · przeciągnij tło, aby zaznaczyć ramką · ⊕ przy zaznaczonym elemencie rysuje nitkę',
  note: 'Kliknij na tablicy, aby postawić notatkę',
  heading: 'Kliknij na tablicy, aby postawić nagłówek',
  connection: 'Przeciągnij od elementu do elementu albo kliknij jeden, potem drugi · Esc anuluje',
};

const MAP_HINTS: Readonly<Record<string, string>> = {
  brush: 'Przeciągnij, aby rysować',
  line: 'Przeciągnij od początku do końca · Shift — strzałka',
  area: 'Klikaj wierzchołki · Enter lub dwuklik zamyka obszar (nowe miejsce) · Esc anuluje',
  place: 'Kliknij na mapie, aby dodać miejsce · wpisz nazwę albo wybierz istniejące miejsce',
  text: 'Kliknij, aby dodać tekst',
  snippet: 'Przeciągnij prostokąt wycinka',
};

export const TIME_SLIDER_HINT = 'Suwak czasu na dole zawęża mapę do wybranej chwili (Wszystko pokazuje całość)';

export const TIMELINE_HINT = 'Dwuklik — nowe wydarzenie · przeciągnij tło — przesuń · Shift + przeciągnięcie — zaznacz';

function boardHint(input: HintInput): string | null {
  if (input.pngExport) return null;
  if (input.boardTool === 'select') {
    if (input.windowSelected) return WINDOW_HINT;
    if (input.selectedCard === 'person') return PERSON_HINT;
    if (input.selectedCard === 'place') return PLACE_HINT;
  }
  if (input.boardTool === 'connection' && input.connectFirst) return SECOND_END_HINT;
  return BOARD_HINTS[input.boardTool] ?? null;
}

function mapHint(input: HintInput): string | null {
  if (input.pinning) return null;
  const tool = Object.hasOwn(MAP_HINTS, input.mapTool) ? MAP_HINTS[input.mapTool] : null;
  if (!input.routesOpen) return tool;
  return tool === null ? TIME_SLIDER_HINT : `${tool} · ${TIME_SLIDER_HINT}`;
}

/** The hint for the state, or null when there is none. */
export function hintFor(input: HintInput): string | null {
  switch (input.doc) {
    case 'board':
      return boardHint(input);
    case 'map':
      return mapHint(input);
    case 'timeline':
      return TIMELINE_HINT;
    default:
      return null;
  }
}
