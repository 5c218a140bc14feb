// The title box of the open map: the settings button and the map's name,
// and the settings panel it opens. The panel closes when a pin is waiting,
// another tool is taken or the station flyout opens.
import { useEffect, useState } from 'react';
import type { MapDocument } from '../model/registryRecords';
import { mapEditorStore, useMapEditor } from '../maps/mapEditorStore';
import { MapSettingsPanel } from './MapSettingsPanel';

export function MapTitleBox({ map }: { map: MapDocument }) {
  const [open, setOpen] = useState(false);
  const tool = useMapEditor((s) => s.tool);
  const pinPending = useMapEditor((s) => s.pinPlaceId !== null);
  const flyout = useMapEditor((s) => s.btsPanel);
  useEffect(() => {
    if (pinPending || tool !== 'select' || flyout) setOpen(false);
  }, [pinPending, tool, flyout]);
  return (
    <>
      <div className="map-title">
        <button
          type="button"
          className="map-settings-btn"
          aria-label="Ustawienia mapy"
          title="Ustawienia mapy"
          aria-expanded={open}
          onClick={() => {
            if (!open) mapEditorStore.getState().setTool('select');
            setOpen(!open);
          }}
        >
          ⚙
        </button>
        <span className="map-editor-name">{map.name}</span>
      </div>
      {open && <MapSettingsPanel map={map} onClose={() => setOpen(false)} />}
    </>
  );
}
