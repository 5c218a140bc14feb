// Pinning a place on a map from its form: the form opens the map and arms the
// map editor; the editor's next click on the map finishes the pin.
import { openMapDocument } from '../../model/activeDocumentStore';
import type { Point } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import { shellStore } from '../../ui/shellStore';
import { currentMaps } from '../../model/docStores';
import { placesStore } from '../placesStore';
import { closePlaceDialog } from '../recordDialogStores';
import { createSlot } from '../../model/slot';

/**
 * What pinning needs of the map editor. The maps subsystem installs its steps
 * with `setPlacePinMapSteps`; until then arming and finishing do nothing on
 * the map.
 */
export interface PlacePinMapSteps {
  /** Clears the area draft and the snippet and sets the editor's `pinPlaceId`. */
  armPin(placeId: string): void;
  /** Clears the editor's `pinPlaceId`. */
  disarmPin(): void;
  /**
   * Moves the place to the point on the map's basemap (an area keeps its shape,
   * its centroid on the point) and shows it on the map, as one step of the map's
   * undo history.
   */
  placeAt(mapId: string, placeId: string, point: Point): void;
}

const NO_MAP_STEPS: PlacePinMapSteps = {
  armPin: () => {},
  disarmPin: () => {},
  placeAt: () => {},
};

const mapStepsSlot = createSlot<PlacePinMapSteps>('setPlacePinMapSteps');

/** The maps subsystem installs its steps here; null puts back the empty ones. */
export function setPlacePinMapSteps(steps: PlacePinMapSteps | null): () => void {
  return mapStepsSlot.set(steps);
}

const mapSteps = (): PlacePinMapSteps => mapStepsSlot.get() ?? NO_MAP_STEPS;

const bothExist = (placeId: string, mapId: string): boolean =>
  getOwn(currentMaps(), mapId) !== undefined && getOwn(placesStore.getState().places, placeId) !== undefined;

/** Closes the place dialog and the drawer, opens the map and waits there for the click that pins the place. */
export function startPlacePin(placeId: string, mapId: string): void {
  if (!bothExist(placeId, mapId)) return;
  closePlaceDialog();
  shellStore.getState().close();
  openMapDocument(mapId);
  mapSteps().armPin(placeId);
}

/** The click on the map that pins the place at the world point. */
export function finishPlacePin(placeId: string, mapId: string, point: Point): void {
  mapSteps().disarmPin();
  if (!bothExist(placeId, mapId)) return;
  mapSteps().placeAt(mapId, placeId, point);
}
