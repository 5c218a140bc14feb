// What the element view calls into parts of the page that come later.
import type { ReactElement } from 'react';
import { createElement } from 'react';
import type { MapViewport } from '../model/boardRecords';
import type { MapDocument } from '../model/registryRecords';
import { MapView } from '../maps/MapView';

/** What a place card's mini map draws in its clipped area. */
export interface PlaceMapContentProps {
  /** An unsaved preview map of the place's basemap. */
  map: MapDocument;
  view: MapViewport;
  width: number;
  height: number;
  /** Only this place is drawn. */
  onlyPlaceId: string;
}

/** The map of a place card's mini map: the place alone on its basemap, not listening. */
export function PlaceMapContent({ map, view, width, height, onlyPlaceId }: PlaceMapContentProps): ReactElement {
  return createElement(MapView, { map, view, width, height, showPlaces: true, onlyPlaceId });
}
