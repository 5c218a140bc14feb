// The panel "Trasy osób": the persons who stayed at places of this map, each
// with a tick that draws the person's route in the person's colour. Opening
// it brings back the map's time filter, closing it keeps the filter aside.
import { useId } from 'react';
import { mapEditorStore, useMapEditor } from '../maps/mapEditorStore';
import { pointsLabel, type RouteRow } from '../maps/personRoutes';

export function PersonRoutesPanel({ mapId, rows }: { mapId: string; rows: readonly RouteRow[] }) {
  const open = useMapEditor((s) => s.routesOpen[mapId] === true);
  const ticked = useMapEditor((s) => s.routePersons);
  const contentId = useId();
  return (
    <section className="props-panel person-routes" aria-label="Trasy osób">
      <button
        type="button"
        className="person-routes-toggle"
        aria-expanded={open}
        aria-controls={contentId}
        onClick={() => mapEditorStore.getState().setRoutesOpen(mapId, !open)}
      >
        {open ? '▾' : '▸'} Trasy osób
      </button>
      <div id={contentId} hidden={!open}>
        {open && rows.length === 0 && <p className="person-routes-empty">Brak pobytów w miejscach na tej mapie.</p>}
        {open && rows.length > 0 && (
          <ul className="person-routes-list">
            {rows.map((row) => (
              <li key={row.personId}>
                <label className="map-check">
                  <input
                    type="checkbox"
                    checked={ticked.includes(row.personId)}
                    onChange={() => mapEditorStore.getState().toggleRoutePerson(row.personId)}
                  />
                  <span className="person-route-swatch" style={{ background: row.color }} />
                  <span className="person-route-name">{row.name}</span>
                  <span className="person-route-count" aria-hidden="true">
                    {row.count}
                  </span>
                  <span className="visually-hidden"> ({pointsLabel(row.count)})</span>
                </label>
              </li>
            ))}
          </ul>
        )}
      </div>
    </section>
  );
}
