// A live window onto a map of the board's case. It is the most expensive
// thing on a board, so it draws again only when its element, theme or case,
// its map record or its export detail change.
import { memo, useSyncExternalStore } from 'react';
import type { MapWindowElement } from '../model/boardRecords';
import { caseMap } from '../model/boardTree';
import { currentMaps, followDocStores } from '../model/docStores';
import { getOwn } from '../model/recordHelpers';
import { MapView } from '../maps/MapView';
import { soundWindowView } from '../maps/mapWindows';
import { useBasemaps } from '../maps/useBasemaps';
import type { Theme } from '../ui/themes';
import { exportDetailFor, exportDetailStore } from '../exchange/exportDetailStore';
import { DocumentWindow } from './DocumentWindow';
import { MISSING_MAP_TEXT } from './WindowFrame';

const followMaps = (listener: () => void) => followDocStores(['maps'], listener);

interface MapWindowViewProps {
  el: MapWindowElement;
  theme: Theme;
  caseId: string;
}

export const MapWindowView = memo(function MapWindowView({ el, theme, caseId }: MapWindowViewProps) {
  // The record itself is the snapshot: edits of other maps do not draw this window again.
  const mapOfCase = () => caseMap(currentMaps(), el.mapId, caseId);
  const map = useSyncExternalStore(followMaps, mapOfCase, mapOfCase);
  const detail = exportDetailStore((s) => exportDetailFor(s, el.id));
  const basemaps = useBasemaps();
  return (
    <DocumentWindow
      el={el}
      theme={theme}
      doc={map}
      missingText={MISSING_MAP_TEXT}
      tag="MAPA"
      areaName="map-window-area"
      drawContent={(shown, width, height) => {
        const basemap = getOwn(basemaps, shown.basemap);
        const view = basemap === undefined ? el.view : soundWindowView(el.view, basemap);
        return <MapView map={shown} view={view} width={width} height={height} tileDetail={detail} />;
      }}
    />
  );
});
