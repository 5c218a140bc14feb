// What cards show from outside their own records: the persons, places,
// case events, links, maps and timelines they name, and the board fonts. A
// change of any of these makes every far-out picture stale
// (`staleFarPictures`), to be made again. (The pictures of stored images
// need no watching: a card's picture is made only once no image is loading.)
import { mapsStore } from '../../maps/mapsStore';
import { caseEventsStore } from '../../registry/caseEventsStore';
import { linksStore } from '../../registry/links/linksStore';
import { personsStore } from '../../registry/personsStore';
import { placesStore } from '../../registry/placesStore';
import { timelinesStore } from '../../timelines/timelinesStore';
import { staleFarPictures } from './farPictures';

interface Watched<S> {
  subscribe(listener: (state: S, previous: S) => void): () => void;
}

function onPartChange<S>(store: Watched<S>, part: (state: S) => unknown, changed: () => void): () => void {
  return store.subscribe((state, previous) => {
    if (part(state) !== part(previous)) changed();
  });
}

/** Follows the sources until the returned function is called; `changed` runs after the pictures went stale. */
export function watchFarPictureSources(changed: () => void): () => void {
  const stale = (): void => {
    staleFarPictures();
    changed();
  };
  const fonts = typeof document !== 'undefined' ? document.fonts : undefined;
  fonts?.addEventListener('loadingdone', stale);
  const stops = [
    onPartChange(personsStore, (s) => s.persons, stale),
    onPartChange(placesStore, (s) => s.places, stale),
    onPartChange(caseEventsStore, (s) => s.events, stale),
    onPartChange(linksStore, (s) => s.links, stale),
    onPartChange(mapsStore, (s) => s.maps, stale),
    onPartChange(timelinesStore, (s) => s.timelines, stale),
  ];
  return () => {
    fonts?.removeEventListener('loadingdone', stale);
    for (const stop of stops) stop();
  };
}
