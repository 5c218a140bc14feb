// The controls of a map window: its map's name, opening the map, the view
// (whole world, fitted to the drawings, zoom in and out) and pan steps.
import type { MapWindowElement } from '../../model/boardRecords';
import { caseMap } from '../../model/boardTree';
import { openMapDocument } from '../../model/activeDocumentStore';
import { useMaps } from '../../maps/mapsStore';
import { fitShapesView, fitWorldView } from '../../maps/mapView';
import { MISSING_MAP_TEXT } from '../../cards/WindowFrame';
import { getTheme } from '../../ui/theme';
import { Tooltip } from '../../ui/Tooltip';
import { windowContentRect } from '../../ui/windowFrames';
import { panMapWindow, setMapWindowView, windowBasemap, zoomedWindowView, type PanDirection } from '../mapWindowView';
import { useActiveBoard } from './panelHooks';

/** The pan buttons in order: direction, name, arrow. */
export const MAP_WINDOW_PAN_BUTTONS: readonly { direction: PanDirection; name: string; arrow: string }[] = Object.freeze([
  { direction: 'left', name: 'W lewo', arrow: '←' },
  { direction: 'right', name: 'W prawo', arrow: '→' },
  { direction: 'up', name: 'W górę', arrow: '↑' },
  { direction: 'down', name: 'W dół', arrow: '↓' },
]);

export function MapWindowProps({ element }: { element: MapWindowElement }) {
  const board = useActiveBoard();
  const map = useMaps((s) => (board ? caseMap(s.maps, element.mapId, board.caseId) : undefined));
  if (map === undefined) return <p className="props-title">{MISSING_MAP_TEXT}</p>;

  const content = () => {
    const { width, height } = windowContentRect(element, getTheme());
    return { width, height };
  };
  const viewButton = (label: string, view: () => ReturnType<typeof fitWorldView> | null) => (
    <button
      type="button"
      onClick={() => {
        const next = view();
        if (next !== null) setMapWindowView(element.id, next);
      }}
    >
      {label}
    </button>
  );
  const withBasemap = <T,>(make: (basemap: NonNullable<ReturnType<typeof windowBasemap>>) => T): (() => T | null) => () => {
    const basemap = windowBasemap(element);
    return basemap === null ? null : make(basemap);
  };

  return (
    <>
      <p className="props-title">{map.name}</p>
      <div className="props-actions">
        <button type="button" onClick={() => openMapDocument(map.id)}>
          Otwórz mapę
        </button>
      </div>
      <div className="window-view-row" role="group" aria-label="Widok okna">
        {viewButton('Pokaż całą mapę', withBasemap((basemap) => fitWorldView(basemap, content())))}
        {viewButton('Dopasuj do rysunków', withBasemap((basemap) => fitShapesView(map, basemap, content())))}
        {viewButton('Przybliż', withBasemap((basemap) => zoomedWindowView(element, basemap, getTheme(), 1)))}
        {viewButton('Oddal', withBasemap((basemap) => zoomedWindowView(element, basemap, getTheme(), -1)))}
      </div>
      <div className="window-view-row" role="group" aria-label="Przesuń kadr">
        {MAP_WINDOW_PAN_BUTTONS.map(({ direction, name, arrow }) => (
          <Tooltip key={direction} label={`${name} (strzałka; Shift — drobniej)`}>
            <button type="button" aria-label={name} onClick={(event) => panMapWindow(element, direction, event.shiftKey)}>
              {arrow}
            </button>
          </Tooltip>
        ))}
      </div>
    </>
  );
}
