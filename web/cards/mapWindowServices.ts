// Map windows on boards find their items with the maps' hit tests and anchors,
// installed here as this module loads.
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

setMapWindowServices(MAP_WINDOW_SERVICES);
