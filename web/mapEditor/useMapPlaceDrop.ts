// A registry place dragged from the places library onto the map canvas: the
// map lists it, pinned where it was dropped when it has no spot here yet.
import type Konva from 'konva';
import type { DragEvent, RefObject } from 'react';
import type { Basemap } from '../model/basemaps';
import type { MapViewport } from '../model/boardRecords';
import { useConfirm } from '../ui/ConfirmProvider';
import { DND_PLACE } from '../ui/dragTypes';
import { mapScreenToWorld, type Size } from '../maps/mapProjection';
import { dropPlaceOnMap } from '../maps/placeNavigation';

export interface MapPlaceDrop {
  onDragOver(event: DragEvent<HTMLElement>): void;
  onDrop(event: DragEvent<HTMLElement>): void;
}

const carriesPlace = (event: DragEvent<HTMLElement>): boolean => Array.from(event.dataTransfer.types).includes(DND_PLACE);

export function useMapPlaceDrop(
  stage: RefObject<Konva.Stage | null>,
  mapId: string,
  basemap: Basemap,
  view: MapViewport,
  size: Size,
): MapPlaceDrop {
  const confirm = useConfirm();
  return {
    onDragOver(event) {
      if (!carriesPlace(event)) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
    },
    onDrop(event) {
      const placeId = carriesPlace(event) ? event.dataTransfer.getData(DND_PLACE) : '';
      const current = stage.current;
      if (placeId === '' || current === null) return;
      event.preventDefault();
      // A drop from the page is no pointer event of the stage: it learns the position here.
      current.setPointersPositions(event.nativeEvent);
      const at = current.getPointerPosition();
      if (at === null) return;
      void dropPlaceOnMap(mapId, placeId, mapScreenToWorld(basemap, view, size, at), confirm);
    },
  };
}
