// What window geometry needs, read from the stores at the time of use.
import { currentBasemaps } from '../maps/basemaps';
import { placesStore } from '../registry/placesStore';
import { currentMaps, currentTimelines } from '../registry/links/docStores';
import type { WindowContext } from '../registry/links/relations';
import { getTheme } from '../shell/theme';

export function windowContext(caseId: string): WindowContext {
  return {
    maps: currentMaps(),
    timelines: currentTimelines(),
    basemaps: currentBasemaps(),
    theme: getTheme(),
    caseId,
    places: placesStore.getState().places,
  };
}
