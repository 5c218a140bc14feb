// What the registry hands to the maps, which stand on a lower floor: renames
// carried into the texts of map shapes and their undo steps, and the map steps
// of pinning a place from its form, the focus highlight of map items and the
// place dialog a double click on a pin opens.
import { mapEditorStore } from '../maps/mapEditorStore';
import { setMapItemFocusHook, setMapPlaceOpener } from '../maps/mapLayerHooks';
import { placePlaceAt } from '../maps/placeCommands';
import { mapsStore } from '../maps/mapsStore';
import type { MapDocument } from '../model/registryRecords';
import { setPlacePinMapSteps, type PlacePinMapSteps } from './forms/placePin';
import { endpointKey } from './links/endpointKey';
import { useFocusHighlight } from './links/focusHighlight';
import { openPlaceDialog } from './recordDialogStores';
import { registerMentionRewriter, rewriteMentionedItems, SHAPE_MENTION_FIELDS, type MentionRename } from './mentions/mentionRewrite';

function rewriteShapes(map: MapDocument, rename: MentionRename): MapDocument {
  const shapes = rewriteMentionedItems(map.shapes, SHAPE_MENTION_FIELDS, rename);
  return shapes === map.shapes ? map : { ...map, shapes };
}

/** Hands the maps what the registry gives them. */
export function installMapRegistrations(): () => void {
  const uninstallers = [
    registerMentionRewriter('maps', rewriteMapMentions),
    setPlacePinMapSteps(PLACE_PIN_MAP_STEPS),
    setMapItemFocusHook((mapId, itemId) => useFocusHighlight(endpointKey({ type: 'mapShape', docId: mapId, itemId }))),
    setMapPlaceOpener((placeId) => openPlaceDialog(placeId)),
  ];
  return () => uninstallers.forEach((uninstall) => uninstall());
}

function rewriteMapMentions(rename: MentionRename): void {
  const state = mapsStore.getState();
  for (const map of Object.values(state.maps)) {
    if (rewriteShapes(map, rename) === map) continue;
    state.changeMap(
      map.id,
      (current) => {
        const next = rewriteShapes(current, rename);
        return next === current ? current : { ...next, updatedAt: Date.now() };
      },
      { record: false },
    );
  }
  // Undo must bring back no old name.
  state.rewriteHistories((map) => rewriteShapes(map, rename));
}

const PLACE_PIN_MAP_STEPS: PlacePinMapSteps = {
  armPin(placeId) {
    const editor = mapEditorStore.getState();
    editor.setAreaDraft(null);
    editor.setSnippet(null);
    editor.setPinPlaceId(placeId);
  },
  disarmPin: () => mapEditorStore.getState().setPinPlaceId(null),
  placeAt: (mapId, placeId, point) => {
    placePlaceAt(mapId, placeId, point);
  },
};
