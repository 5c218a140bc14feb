// The map tool bar's two station buttons: show or hide the stations (S), and
// the flyout that chooses which stations this map shows and in which colours.
import { useMemo } from 'react';
import type { MapDocument } from '../model/registryRecords';
import { ICONS } from '../ui/icons';
import { ToolButton } from '../ui/ToolButton';
import { BtsFlyout } from './BtsFlyout';
import { useBtsStations } from '../maps/btsStore';
import { anyBtsStationVisible } from '../maps/btsVisibility';
import { mapEditorStore, useMapEditor } from '../maps/mapEditorStore';
import { toggleMapBts } from '../maps/mapBtsCommands';

function toggleFlyout(): void {
  const editor = mapEditorStore.getState();
  if (editor.btsPanel) {
    editor.setBtsPanel(false);
    return;
  }
  editor.setTool('select');
  editor.setBtsPanel(true);
}

export function MapBtsButtons({ map }: { map: MapDocument }) {
  const stations = useBtsStations((state) => state.stations);
  const ids = useMemo(() => stations.map((station) => station.id), [stations]);
  const open = useMapEditor((state) => state.btsPanel);
  const shown = anyBtsStationVisible(map.bts, ids);
  return (
    <>
      <ToolButton
        icon={shown ? ICONS.eye : ICONS.eyeOff}
        label={shown ? 'Ukryj stacje BTS' : 'Pokaż stacje BTS'}
        shortcut="S"
        pressed={shown}
        onClick={() => toggleMapBts(map.id)}
      />
      <ToolButton
        icon={ICONS.bts}
        label="Stacje BTS na mapie"
        hint="które stacje widać na tej mapie i ich kolor"
        expanded={open}
        onClick={toggleFlyout}
      >
        {open ? <BtsFlyout map={map} /> : null}
      </ToolButton>
    </>
  );
}
