// @vitest-environment jsdom
// A map drawn at a damaged view (as a record in the local database may hold
// it) lays out its tiles, shapes and places exactly as at the sound view
// shown in its stead, in the editor's two layers as in a window's one.
import { cleanup, render } from '@testing-library/react';
import Konva from 'konva';
import { Layer, Stage } from 'react-konva';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { MapViewport } from '../model/boardRecords';
import { newMap, newPlace } from '../model/recordFactories';
import type { MapDocument, Place } from '../model/registryRecords';
import { stubCanvasContext } from '../timelines/canvasFixtures';
import { setMapPlaces, type MapPlaces } from './mapPlaces';
import { MapBasemapView, MapView } from './MapView';

const SIZE = { width: 800, height: 600 };

const PLACES: Record<string, Place> = {
  pa: { ...newPlace({ id: 'pa', name: 'Warsztat' }), location: { basemap: 'main', point: { x: 200, y: 1100 } } },
};

const places: MapPlaces = {
  all: () => PLACES,
  get: (id) => PLACES[id] ?? null,
  create: () => null,
  update: () => {},
  remove: () => {},
  restore: () => {},
  restoreLocation: () => {},
  subscribe: () => () => {},
};

const MAP: MapDocument = {
  ...newMap('c1'),
  id: 'm1',
  placeIds: ['pa'],
  shapes: [
    { id: 'line1', kind: 'line', color: '#c0392b', width: 4, arrow: false, points: [{ x: 100, y: 1200 }, { x: -1500, y: 2800 }] },
    { id: 'text1', kind: 'text', color: '#1c2738', text: 'Magazyn', size: 18, point: { x: 180, y: 1080 } },
  ],
};

/** Every node of the drawn map: its kind, name and id, where it stands on the stage, and its drawn geometry. */
function layout(stage: Konva.Stage): unknown[] {
  return stage.find(() => true).map((node) => {
    const at = node.getAbsoluteTransform().getMatrix();
    const points = node instanceof Konva.Line ? node.points() : undefined;
    return [node.getClassName(), node.name(), node.id(), at, points, node.width(), node.height(), node.visible()];
  });
}

/** The map drawn at `view` as the editor draws it (basemap on a layer of its own) or as a window does. */
function drawn(view: MapViewport, editor: boolean): unknown[] {
  render(
    <Stage width={SIZE.width} height={SIZE.height}>
      {editor && (
        <Layer>
          <MapBasemapView map={MAP} view={view} width={SIZE.width} height={SIZE.height} interactive />
        </Layer>
      )}
      <Layer>
        <MapView map={MAP} view={view} width={SIZE.width} height={SIZE.height} withBasemap={!editor} />
      </Layer>
    </Stage>,
  );
  const stage = Konva.stages[Konva.stages.length - 1];
  const nodes = layout(stage);
  cleanup();
  return nodes;
}

let unsetPlaces: () => void = () => {};

beforeEach(() => {
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockImplementation(() => stubCanvasContext() as never);
  unsetPlaces = setMapPlaces(places);
});

afterEach(() => {
  unsetPlaces();
  cleanup();
  vi.restoreAllMocks();
});

describe('MapView at a damaged view', () => {
  const center = { x: 200, y: 1100 };
  it.each([
    ['a zoom that is NaN', { center, zoom: Number.NaN }, { center, zoom: 0 }],
    ['a zoom of Infinity', { center, zoom: Number.POSITIVE_INFINITY }, { center, zoom: 0 }],
    ['a zoom far past the top', { center, zoom: 1e9 }, { center, zoom: 5 }],
    ['a zoom far below the bottom', { center, zoom: -1e9 }, { center, zoom: -10 }],
    ['a centre that is not a number', { center: { x: Number.NaN, y: 1100 }, zoom: 1 }, { center: { x: 250, y: 2000 }, zoom: 1 }],
  ])('%s: laid out as at the view shown', (_name, damaged, shown) => {
    for (const editor of [true, false]) {
      const sound = drawn(shown, editor);
      expect(sound.some((node) => (node as unknown[])[2] === 'line1')).toBe(true);
      expect(sound.some((node) => (node as unknown[])[2] === 'pa')).toBe(true);
      expect(drawn(damaged, editor)).toEqual(sound);
    }
  });
});
