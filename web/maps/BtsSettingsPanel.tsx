// The station section of the settings: how many stations there are, that they
// are shared, and the way into the station editor.
import { useBtsStations } from './btsStore';

const SHARED = ' Stacje są wspólne dla wszystkich quovr i map; na mapie quovr wybierzesz tylko, które widać.';

export function BtsSettingsPanel({ onOpenEditor }: { onOpenEditor: () => void }) {
  const count = useBtsStations((state) => state.stations.length);
  return (
    <div className="bts-panel">
      <p className="bts-info">
        {count === 0 ? 'Brak stacji BTS.' : `Stacji BTS: ${count}.`}
        {SHARED}
      </p>
      <button type="button" onClick={onOpenEditor}>
        Ustaw BTS
      </button>
    </div>
  );
}
