// One map view on a 1280 × 800 stage, its map and view set from the
// benchmark through `window.__mapBench`; the places come from the places store.
import { useState } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { Layer, Stage } from 'react-konva';
import { whenImagesLoaded } from '../../../web/maps/imageLoads';
import { MapView } from '../../../web/maps/MapView';
import { loadBasemaps } from '../../../web/model/basemaps';
import type { MapViewport } from '../../../web/model/boardRecords';
import type { MapDocument } from '../../../web/model/registryRecords';
import { placesStore } from '../../../web/registry/placesStore';

interface Shown {
  map: MapDocument;
  view: MapViewport;
}

let show: (next: Shown) => void = () => {};

function Bench() {
  const [shown, setShown] = useState<Shown | null>(null);
  show = setShown;
  return (
    <Stage width={1280} height={800} listening={false}>
      <Layer name="map-layer" listening={false}>
        {shown && <MapView map={shown.map} view={shown.view} width={1280} height={800} />}
      </Layer>
    </Stage>
  );
}

(window as unknown as { __mapBench: unknown }).__mapBench = {
  placesStore,
  whenImagesLoaded,
  loadBasemaps,
  /** Renders at once, so that the caller's clock covers the page's work. */
  show: (next: Shown) => flushSync(() => show(next)),
};
document.body.style.margin = '0';
const element = document.getElementById('root');
if (element) createRoot(element).render(<Bench />);
