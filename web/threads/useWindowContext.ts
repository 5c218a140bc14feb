// The window context of a thread, followed only as far as the thread needs:
// the maps and timelines when an end is an item, the places when an end is a
// place pin. A thread between two cards re-renders on none of them.
import { useMemo, useSyncExternalStore } from 'react';
import { placesStore } from '../registry/placesStore';
import { currentMaps, currentTimelines, followDocStores } from '../model/docStores';
import type { WindowContext } from '../registry/links/relations';
import { getTheme, subscribeTheme } from '../ui/theme';
import { windowContext } from './windowContext';

const noSubscription = () => () => {};
const NOTHING = (): null => null;

export function useWindowContext(caseId: string, followsItems: boolean, followsPlaces: boolean): WindowContext {
  const maps = useSyncExternalStore(followsItems ? subscribeDocs : noSubscription, followsItems ? currentMaps : NOTHING);
  const timelines = useSyncExternalStore(
    followsItems ? subscribeDocs : noSubscription,
    followsItems ? currentTimelines : NOTHING,
  );
  const places = useSyncExternalStore(
    followsPlaces ? placesStore.subscribe : noSubscription,
    followsPlaces ? () => placesStore.getState().places : NOTHING,
  );
  const theme = useSyncExternalStore(subscribeTheme, getTheme);
  // The values read above are only the reasons to rebuild; the context itself is read afresh.
  // eslint-disable-next-line react-hooks/exhaustive-deps -- the values read above are only the reasons to rebuild; the context is read afresh
  return useMemo(() => windowContext(caseId), [caseId, maps, timelines, places, theme]);
}

function subscribeDocs(listener: () => void): () => void {
  return followDocStores(['maps', 'timelines'], listener);
}
