// Which stations the open map shows and in which colours; every change is
// the map's station setting, never an undo step of the map.
import { useMemo } from 'react';
import type { MapDocument } from '../model/registryRecords';
import { requestBtsEditor } from '../maps/btsEditorOpener';
import { useBtsStations } from '../maps/btsStore';
import { isBtsStationVisible, setBtsStationColor, toggleBtsStation } from '../maps/btsVisibility';
import { changeMapBts } from '../maps/mapBtsCommands';
import { getOwn } from '../model/recordHelpers';

export function BtsFlyout({ map }: { map: MapDocument }) {
  const stations = useBtsStations((state) => state.stations);
  const ids = useMemo(() => stations.map((station) => station.id), [stations]);
  const mapId = map.id;
  const colors = map.bts?.colors;

  return (
    <div className="tool-flyout bts-flyout" role="group" aria-label="Stacje BTS na tej mapie">
      {stations.length === 0 ? (
        <p className="bts-info">Brak stacji BTS.</p>
      ) : (
        <>
          <div className="bts-flyout-all">
            <button type="button" onClick={() => changeMapBts(mapId, (bts) => ({ ...bts, visible: 'all' }))}>
              Wszystkie
            </button>
            <button type="button" onClick={() => changeMapBts(mapId, (bts) => ({ ...bts, visible: 'none' }))}>
              Żadne
            </button>
          </div>
          <ul className="bts-flyout-list">
            {stations.map((station) => {
              const name = station.name || 'BTS';
              const override = colors ? getOwn(colors, station.id) : undefined;
              return (
                <li key={station.id}>
                  <label>
                    <input
                      type="checkbox"
                      className="map-check"
                      checked={isBtsStationVisible(map.bts, station.id)}
                      onChange={() => changeMapBts(mapId, (bts) => toggleBtsStation(bts, station.id, ids))}
                    />
                    <span className="bts-flyout-name">{name}</span>
                  </label>
                  <input
                    type="color"
                    aria-label={`Kolor stacji ${name} na tej mapie`}
                    title="Kolor stacji na tej mapie"
                    value={override ?? station.color}
                    onChange={(event) => {
                      const color = event.target.value;
                      changeMapBts(mapId, (bts) => setBtsStationColor(bts, station.id, color));
                    }}
                  />
                  {override !== undefined ? (
                    <button
                      type="button"
                      className="bts-flyout-reset"
                      aria-label={`Przywróć kolor stacji ${name}`}
                      title="Przywróć kolor stacji"
                      onClick={() => changeMapBts(mapId, (bts) => setBtsStationColor(bts, station.id, null))}
                    >
                      ↺
                    </button>
                  ) : null}
                </li>
              );
            })}
          </ul>
        </>
      )}
      <button type="button" className="bts-flyout-edit" onClick={requestBtsEditor}>
        Edytuj stacje… (Ustawienia → Ustaw BTS)
      </button>
    </div>
  );
}
