// The open map's settings: its name, basemap and style, the place pins and
// labels. A change of basemap or style is an undo step; the rest is not.
import { useState } from 'react';
import { MAX_NAME_LENGTH } from '../model/limits';
import { getOwn } from '../model/recordHelpers';
import type { MapDocument } from '../model/registryRecords';
import { useMaps } from '../maps/mapsStore';
import { worldCenterView } from '../maps/mapView';
import { useBasemaps } from '../maps/useBasemaps';

const SCALE_MIN = 0.5;
const SCALE_MAX = 3;
const SCALE_STEP = 0.1;

/** A scale as the panel shows it: one decimal, a decimal comma. */
export function scaleLabel(value: number): string {
  return `×${value.toFixed(1).replace('.', ',')}`;
}

type MapChange = (map: MapDocument) => MapDocument;

function change(mapId: string, edit: MapChange, record: boolean): void {
  useMaps.getState().changeMap(mapId, (map) => ({ ...edit(map), updatedAt: Date.now() }), { record });
}

export function MapSettingsPanel({ map, onClose }: { map: MapDocument; onClose: () => void }) {
  const basemaps = useBasemaps();
  const [draft, setDraft] = useState<string | null>(null);
  const current = getOwn(basemaps, map.basemap);
  const styles = current?.styles ?? [];
  const style = styles.some((s) => s.id === map.style) ? map.style : (styles[0]?.id ?? '');

  const commitName = () => {
    if (draft === null) return;
    setDraft(null);
    const name = draft.trim();
    if (name !== '' && name !== map.name) useMaps.getState().renameMap(map.id, name);
  };
  const changeBasemap = (id: string) => {
    const next = getOwn(basemaps, id);
    if (!next || id === map.basemap) return;
    change(map.id, (m) => ({ ...m, basemap: next.id, style: '', view: worldCenterView(next) }), true);
  };
  const scale = (label: string, value: number | undefined, key: 'placePinScale' | 'placeLabelScale') => {
    const shown = value ?? 1;
    return (
      <label>
        {`${label}: ${scaleLabel(shown)}`}
        <input
          type="range"
          min={SCALE_MIN}
          max={SCALE_MAX}
          step={SCALE_STEP}
          value={shown}
          onChange={(event) => {
            const next = Number(event.target.value);
            if (Number.isFinite(next)) change(map.id, (m) => ({ ...m, [key]: next }), false);
          }}
        />
      </label>
    );
  };

  return (
    <section className="map-settings props-panel" aria-label="Ustawienia mapy">
      <label>
        Nazwa
        <input
          type="text"
          maxLength={MAX_NAME_LENGTH}
          value={draft ?? map.name}
          onChange={(event) => setDraft(event.target.value)}
          onBlur={commitName}
          onKeyDown={(event) => {
            if (event.key === 'Enter') {
              event.preventDefault();
              commitName();
            } else if (event.key === 'Escape') {
              event.preventDefault();
              event.stopPropagation();
              setDraft(null);
            }
          }}
        />
      </label>
      <label>
        Podkład
        <select value={map.basemap} onChange={(event) => changeBasemap(event.target.value)}>
          {Object.values(basemaps).map((basemap) => (
            <option key={basemap.id} value={basemap.id}>
              {basemap.label}
            </option>
          ))}
        </select>
      </label>
      <label>
        Styl
        <select
          value={style}
          disabled={styles.length === 0}
          onChange={(event) => {
            const next = event.target.value;
            if (next !== map.style) change(map.id, (m) => ({ ...m, style: next }), true);
          }}
        >
          {styles.length === 0 ? (
            <option value="">Siatka</option>
          ) : (
            styles.map((s) => (
              <option key={s.id} value={s.id}>
                {s.label}
              </option>
            ))
          )}
        </select>
      </label>
      <label>
        <input
          type="checkbox"
          checked={map.showPlaces !== false}
          onChange={(event) => change(map.id, (m) => ({ ...m, showPlaces: event.target.checked }), false)}
        />
        Pokaż pinezki miejsc
      </label>
      <label title="Podgląd całej kartoteki miejsc na tym podkładzie; nic nie dopisuje do mapy">
        <input
          type="checkbox"
          checked={map.showAllPlaces === true}
          onChange={(event) => change(map.id, (m) => ({ ...m, showAllPlaces: event.target.checked }), false)}
        />
        Pokaż wszystkie miejsca z kartoteki
      </label>
      {scale('Rozmiar pinezek miejsc', map.placePinScale, 'placePinScale')}
      {scale('Rozmiar podpisów', map.placeLabelScale, 'placeLabelScale')}
      <button type="button" onClick={onClose}>
        Zamknij
      </button>
    </section>
  );
}
