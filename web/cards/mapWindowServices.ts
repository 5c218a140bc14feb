// Map windows on boards find their items with the maps' hit tests and anchors,
// installed when the page is composed.
import { hitPlaceArea, hitPlacePin, hitTopShape, placeScreenAnchor, shapeLinkAnchor } from '../maps/mapHitTests';
import { makeMapProjector } from '../maps/mapProjection';
import { rescaleViewOnResize } from '../maps/mapView';
import { setMapWindowServices, type MapWindowServices } from './windowItems';

export const MAP_WINDOW_SERVICES: MapWindowServices = {
  hitTopShape,
  hitPlacePin,
  hitPlaceArea,
  placeScreenAnchor,
  shapeLinkAnchor,
  makeMapProjector,
  rescaleViewOnResize,
};

export function installMapWindowServices(): () => void {
  return setMapWindowServices(MAP_WINDOW_SERVICES);
}
