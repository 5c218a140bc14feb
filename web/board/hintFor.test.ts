import { describe, expect, it } from 'vitest';
import { hintFor, TIME_SLIDER_HINT, TIMELINE_HINT, type HintInput } from './hintFor';

const base: HintInput = {
  doc: 'board',
  boardTool: 'select',
  connectFirst: false,
  mapTool: 'select',
  pinning: false,
  pngExport: false,
  windowSelected: false,
  selectedCard: null,
  routesOpen: false,
};

const SELECT_HINT =
  'Kliknij element, aby go zaznaczyć · Shift dodaje · przeciągnij tło, aby zaznaczyć ramką · ⊕ przy zaznaczonym elemencie rysuje nitkę';

describe('hintFor', () => {
  it.each<[string, Partial<HintInput>, string | null]>([
    ['select tool', {}, SELECT_HINT],
    ['one window selected', { windowSelected: true }, expect.stringMatching(/^Przeciągnij z pinezki, kształtu lub wydarzenia w oknie/) as unknown as string],
    ['one person card', { selectedCard: 'person' }, 'Przeciągnij ⊕ do karty miejsca lub pinezki na mapie, aby powiązać osobę z miejscem'],
    ['one place card', { selectedCard: 'place' }, 'Przeciągnij ⊕ do karty osoby, aby powiązać miejsce z osobą'],
    ['a window selected under the note tool', { boardTool: 'note', windowSelected: true }, 'Kliknij na tablicy, aby postawić notatkę'],
    ['heading tool', { boardTool: 'heading' }, 'Kliknij na tablicy, aby postawić nagłówek'],
    ['connection tool', { boardTool: 'connection' }, 'Przeciągnij od elementu do elementu albo kliknij jeden, potem drugi · Esc anuluje'],
    ['connection tool with a first end', { boardTool: 'connection', connectFirst: true }, 'Kliknij drugi element (albo rzecz w oknie mapy/osi) · Esc anuluje'],
    ['a first end left over under the select tool', { connectFirst: true }, SELECT_HINT],
    ['PNG export mode', { pngExport: true, windowSelected: true }, null],
    ['map, select tool', { doc: 'map' }, null],
    ['map, line tool', { doc: 'map', mapTool: 'line' }, 'Przeciągnij od początku do końca · Shift — strzałka'],
    ['map, select tool, routes open', { doc: 'map', routesOpen: true }, TIME_SLIDER_HINT],
    ['map, line tool, routes open', { doc: 'map', mapTool: 'line', routesOpen: true }, `Przeciągnij od początku do końca · Shift — strzałka · ${TIME_SLIDER_HINT}`],
    ['map, pinning a place', { doc: 'map', mapTool: 'area', pinning: true, routesOpen: true }, null],
    ['map, an unknown tool', { doc: 'map', mapTool: 'toString' }, null],
    ['timeline', { doc: 'timeline', pngExport: true }, TIMELINE_HINT],
    ['no document', { doc: null }, null],
  ])('%s', (_name, patch, expected) => {
    expect(hintFor({ ...base, ...patch })).toEqual(expected);
  });
});
