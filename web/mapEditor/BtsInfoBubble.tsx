// The bubble of a station clicked on the map: its name, its radius and the way
// into the station editor. Escape closes it before anything else hears the
// key; a press on the canvas, another tool or the station flyout closes it too.
import { useEffect } from 'react';
import { isDialogOpen } from '../ui/keyTargets';
import { requestBtsEditor } from '../maps/btsEditorOpener';
import { useBtsStations } from '../maps/btsStore';
import { mapEditorStore, useMapEditor } from '../maps/mapEditorStore';

const close = () => mapEditorStore.getState().setBtsInfo(null);

export function BtsInfoBubble() {
  const info = useMapEditor((state) => state.btsInfo);
  const station = useBtsStations((state) => (info ? state.stations.find((s) => s.id === info.id) : undefined));
  const shown = info !== null && station !== undefined;

  useEffect(() => {
    if (!shown) return undefined;
    const onKeyDown = (event: KeyboardEvent) => {
      // A dialog over the map has Escape for itself.
      if (event.key !== 'Escape' || event.defaultPrevented || isDialogOpen()) return;
      event.preventDefault();
      event.stopPropagation();
      close();
    };
    window.addEventListener('keydown', onKeyDown, true);
    return () => window.removeEventListener('keydown', onKeyDown, true);
  }, [shown]);

  if (!shown) return null;
  const name = station.name || 'BTS';
  return (
    <div className="bts-bubble" role="group" aria-label={`Stacja BTS ${name}`} style={{ left: info.x, top: info.y }}>
      <strong>{name}</strong>
      <div>Promień: {station.radius}</div>
      <button
        type="button"
        onClick={() => {
          close();
          requestBtsEditor();
        }}
      >
        Edytuj w Ustawieniach → Ustaw BTS
      </button>
    </div>
  );
}
