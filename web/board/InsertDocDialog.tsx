// The dialog that puts a window onto the active board: the case's maps with
// a preview in which a fragment can be marked, or the case's timelines.
import { useEffect, useMemo, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { getOwn } from '../model/recordHelpers';
import { mapsStore, useMaps } from '../maps/mapsStore';
import { useBasemaps } from '../maps/useBasemaps';
import { backdropPress } from '../ui/backdropPress';
import { useEscapeCloses } from '../ui/useEscapeCloses';
import { useFocusTrap } from '../ui/useFocusTrap';
import { docsOfCaseByName } from '../model/useDocRecords';
import { closeInsertDoc, insertDocStore, type InsertDocKind } from './insertDocStore';
import { MapFragmentPreview, type MapFragment } from './MapFragmentPreview';
import { MapThumb } from './MapThumb';
import { addMapWindow } from './mapWindowInsert';
import { InsertTimelineSide, TIMELINE_INSERT_TITLE } from './InsertTimelineSide';

export const MAP_INSERT_TITLE = 'Wstaw mapę';
export const MAP_INSERT_HINT = 'Przeciągnij, aby zaznaczyć fragment · kółko — przybliżanie · Spacja + przeciągnięcie — przesuwanie';

function MapSide({ caseId }: { caseId: string }) {
  const allMaps = useMaps((s) => s.maps);
  const basemaps = useBasemaps();
  const maps = useMemo(() => docsOfCaseByName(allMaps, caseId), [allMaps, caseId]);
  const [chosenId, setChosenId] = useState<string | null>(null);
  const [fragment, setFragment] = useState<MapFragment | null>(null);
  const newButton = useRef<HTMLButtonElement>(null);
  const chosen = maps.find((map) => map.id === chosenId) ?? null;

  // With nothing to choose the first thing to do is to make a map.
  const isEmptyAtOpening = useRef(maps.length === 0);
  useEffect(() => {
    if (isEmptyAtOpening.current) newButton.current?.focus();
  }, []);

  const choose = (id: string) => {
    setChosenId(id);
    setFragment(null);
  };
  const createNew = () => choose(mapsStore.getState().createMap(caseId, 'Mapa'));
  const insert = (withFragment: boolean) => {
    if (chosen === null) return;
    if (addMapWindow(chosen.id, withFragment ? fragment : null, insertDocStore.getState().at)) closeInsertDoc();
  };

  return (
    <>
      <div className="mi-body">
        <div className="mi-side">
          {maps.length === 0 ? (
            <p className="pe-empty">Brak map w tych quovrach.</p>
          ) : (
            <div className="mi-list" role="group" aria-label="Mapy quovr">
              {maps.map((map) => (
                <button
                  key={map.id}
                  type="button"
                  className={map.id === chosenId ? 'is-active' : undefined}
                  aria-pressed={map.id === chosenId}
                  onClick={() => choose(map.id)}
                >
                  <MapThumb map={map} />
                  <span className="mi-name">
                    {map.name}
                    <small>{getOwn(basemaps, map.basemap)?.label ?? map.basemap}</small>
                  </span>
                </button>
              ))}
            </div>
          )}
          <button ref={newButton} type="button" onClick={createNew}>
            + Nowa mapa
          </button>
        </div>
        <div className="mi-main">
          {chosen !== null ? (
            <>
              <MapFragmentPreview key={chosen.id} map={chosen} fragment={fragment} onFragment={setFragment} />
              <p className="mi-hint">{MAP_INSERT_HINT}</p>
            </>
          ) : (
            maps.length > 0 && <p className="mi-hint">Wybierz mapę z listy.</p>
          )}
        </div>
      </div>
      <div className="modal-actions">
        <button type="button" className="primary" disabled={chosen === null} onClick={() => insert(false)}>
          Wstaw całą mapę
        </button>
        <button type="button" disabled={chosen === null || fragment === null} onClick={() => insert(true)}>
          Wstaw zaznaczony fragment
        </button>
        <button type="button" onClick={closeInsertDoc}>
          Anuluj
        </button>
      </div>
    </>
  );
}

export function InsertDocDialog({ kind, caseId }: { kind: InsertDocKind; caseId: string }) {
  const dialog = useRef<HTMLDivElement | null>(null);
  useFocusTrap(dialog);

  useEscapeCloses(dialog, closeInsertDoc);

  const title = kind === 'map' ? MAP_INSERT_TITLE : TIMELINE_INSERT_TITLE;
  const backdrop = backdropPress(closeInsertDoc);
  return createPortal(
    <div className="modal-backdrop" {...backdrop}>
      <div ref={dialog} className="modal map-insert" role="dialog" aria-modal="true" aria-label={title}>
        <h2>{title}</h2>
        {kind === 'map' ? <MapSide caseId={caseId} /> : <InsertTimelineSide caseId={caseId} />}
      </div>
    </div>,
    document.body,
  );
}
