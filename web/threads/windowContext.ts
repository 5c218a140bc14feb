// What window geometry needs, read from the stores at the time of use.
import { currentBasemaps } from '../model/basemaps';
import { placesStore } from '../registry/placesStore';
import { currentMaps, currentTimelines } from '../model/docStores';
import type { WindowContext } from '../registry/links/relations';
import { getTheme } from '../ui/theme';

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
