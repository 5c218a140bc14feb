// The station editor's side list: every station in list order, and the fields
// of the chosen one beneath.
import { MAX_BTS_STATIONS } from '../model/limits';
import type { BtsStation } from '../model/registryRecords';
import { BTS_LIMIT_MESSAGE } from './btsStations';
import { BtsStationPanel } from './BtsStationPanel';

export interface BtsEditorSideProps {
  stations: readonly BtsStation[];
  selected: BtsStation | undefined;
  onChoose(station: BtsStation): void;
}

export function BtsEditorSide({ stations, selected, onChoose }: BtsEditorSideProps) {
  return (
    <aside className="bts-editor-side">
      <h3>Stacje ({stations.length})</h3>
      {stations.length >= MAX_BTS_STATIONS ? <p className="bts-info">{BTS_LIMIT_MESSAGE}</p> : null}
      {stations.length === 0 ? (
        <p className="bts-info">Brak stacji. Wybierz „Dodaj stację” (S) i kliknij na mapie.</p>
      ) : (
        <ul className="bts-editor-list" aria-label="Lista stacji">
          {stations.map((station) => (
            <li key={station.id}>
              <button type="button" aria-pressed={station.id === selected?.id} onClick={() => onChoose(station)}>
                <span className="bts-swatch" style={{ background: station.color }} aria-hidden="true" />
                <span className="bts-editor-name">{station.name || 'BTS'}</span>
              </button>
            </li>
          ))}
        </ul>
      )}
      {selected ? <BtsStationPanel key={selected.id} station={selected} /> : null}
    </aside>
  );
}
