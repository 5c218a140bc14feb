// What the element view calls into parts of the page that come later: the
// map of a place card's mini map. Until it lands its body does nothing; the
// module that brings it replaces the body here.
import type { ReactElement } from 'react';
import type { MapViewport } from '../model/boardRecords';
import type { MapDocument } from '../model/registryRecords';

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

/** The map of a place card's mini map; filled in by the map layers, until then the area stays empty. */
export function PlaceMapContent(_props: PlaceMapContentProps): ReactElement | null {
  return null;
}
