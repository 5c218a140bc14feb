// The full-screen station editor over the settings: its own basemap, style,
// view, tool and selection, none of them saved. Undo reaches only what was
// changed since it opened.
import { useCallback, useEffect, useRef, useState } from 'react';
import { BASEMAP_IDS, currentBasemaps, type BasemapId } from '../model/basemaps';
import type { MapViewport } from '../model/boardRecords';
import type { BtsStation } from '../model/registryRecords';
import { ICONS, TOOL_ICONS } from '../ui/icons';
import { ToolButton } from '../ui/ToolButton';
import { useFocusTrap } from '../ui/useFocusTrap';
import { BtsEditorCanvas } from './BtsEditorCanvas';
import { BtsEditorSide } from './BtsEditorSide';
import { btsStore, useBtsStations } from './btsStore';
import { worldCenterView } from './mapView';
import { useBasemaps } from './useBasemaps';
import { useBtsEditorKeys, type BtsEditorTool } from './useBtsEditorKeys';

const clearHistory = () => btsStore.getState().clearHistory();
const undo = () => btsStore.getState().undo();
const redo = () => btsStore.getState().redo();

export function BtsEditor({ onClose }: { onClose: () => void }) {
  const dialogRef = useRef<HTMLDivElement | null>(null);
  const doneRef = useRef<HTMLButtonElement | null>(null);
  useFocusTrap(dialogRef);
  const basemaps = useBasemaps();
  const [basemapId, setBasemapId] = useState<BasemapId>('main');
  const [styleId, setStyleId] = useState('');
  const [view, setView] = useState<MapViewport>(() => worldCenterView(currentBasemaps().main));
  const [tool, setTool] = useState<BtsEditorTool>('select');
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const stations = useBtsStations((state) => state.stations);
  // The undo and redo buttons follow the history.
  useBtsStations((state) => state.historyVersion);
  const basemap = basemaps[basemapId];
  const selected = selectedId === null ? undefined : stations.find((station) => station.id === selectedId);

  useEffect(() => {
    clearHistory();
    doneRef.current?.focus();
    return clearHistory;
  }, []);

  // A station that undo or removal took away is no longer chosen.
  useEffect(() => {
    if (selectedId !== null && selected === undefined) setSelectedId(null);
  }, [selectedId, selected]);

  const removeSelected = useCallback(() => {
    if (selectedId !== null) btsStore.getState().removeStation(selectedId);
  }, [selectedId]);
  const { spaceRef } = useBtsEditorKeys({ close: onClose, undo, redo, removeSelected, setTool });

  const choose = (station: BtsStation) => {
    setSelectedId(station.id);
    setTool('select');
    setView((old) => ({ center: station.center, zoom: old.zoom }));
  };
  const chooseBasemap = (id: BasemapId) => {
    setBasemapId(id);
    setStyleId('');
    setView(worldCenterView(basemaps[id]));
  };

  const { canUndo, canRedo } = btsStore.getState();

  return (
    <div ref={dialogRef} className="bts-editor" role="dialog" aria-modal="true" aria-label="Ustaw BTS">
      <div className="bts-editor-head">
        <h2>Ustaw BTS</h2>
        <div className="bts-editor-tools" role="toolbar" aria-label="Narzędzia stacji">
          <ToolButton
            icon={TOOL_ICONS.select}
            label="Zaznacz"
            shortcut="V"
            hint="kliknij stację; przeciągnij — przesuń; uchwyt na okręgu — promień"
            pressed={tool === 'select'}
            onClick={() => setTool('select')}
          />
          <ToolButton
            icon={ICONS.add}
            label="Dodaj stację"
            shortcut="S"
            hint="kliknij na mapie"
            pressed={tool === 'add'}
            onClick={() => setTool('add')}
          />
          <ToolButton icon={ICONS.undo} label="Cofnij" shortcut="Ctrl+Z" disabled={!canUndo()} onClick={undo} />
          <ToolButton icon={ICONS.redo} label="Ponów" shortcut="Ctrl+Y" disabled={!canRedo()} onClick={redo} />
        </div>
        <label className="bts-editor-select">
          Podkład
          <select value={basemapId} onChange={(event) => chooseBasemap(event.target.value as BasemapId)}>
            {BASEMAP_IDS.map((id) => (
              <option key={id} value={id}>
                {basemaps[id].label}
              </option>
            ))}
          </select>
        </label>
        {basemap.styles.length > 1 ? (
          <label className="bts-editor-select">
            Styl
            <select value={styleId || basemap.styles[0].id} onChange={(event) => setStyleId(event.target.value)}>
              {basemap.styles.map((style) => (
                <option key={style.id} value={style.id}>
                  {style.label}
                </option>
              ))}
            </select>
          </label>
        ) : null}
        <button ref={doneRef} type="button" className="primary bts-editor-done" onClick={onClose}>
          Gotowe
        </button>
      </div>
      <div className="bts-editor-body">
        <BtsEditorCanvas
          basemap={basemap}
          styleId={styleId}
          view={view}
          tool={tool}
          stations={stations}
          selected={selected}
          spaceRef={spaceRef}
          setView={setView}
          select={setSelectedId}
        />
        <BtsEditorSide stations={stations} selected={selected} onChoose={choose} />
      </div>
    </div>
  );
}
