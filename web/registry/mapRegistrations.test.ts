// The open map through the page's edit commands, the registry's jumps and pins
// into maps, and renames carried into map shapes.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { composePage } from '../compose';
import { activeDocumentStore } from '../model/activeDocumentStore';
import { newPerson, newPlace } from '../model/recordFactories';
import type { MapShape, Place } from '../model/registryRecords';
import { workspaceStore } from '../model/workspaceStore';
import { mapEditorStore } from '../maps/mapEditorStore';
import { mapsStore } from '../maps/mapsStore';
import { moveShapes } from '../maps/shapeOps';
import { linksStore } from './links/linksStore';
import { personsStore } from './personsStore';
import { placesStore } from './placesStore';
import { jumpToEndpoint } from './fields/jumpToEndpoint';
import { finishPlacePin, startPlacePin } from './forms/placePin';
import { propagateRename } from './mentions/mentionRenames';

composePage();

const active = () => activeDocumentStore.getState();
const editor = () => mapEditorStore.getState();
const maps = () => mapsStore.getState();
const marker = (id: string, x = 0, y = 0, extra: Partial<MapShape> = {}): MapShape =>
  ({ id, kind: 'marker', color: '#000', point: { x, y }, label: id, icon: 'pin', ...extra }) as MapShape;

function openMapWith(shapes: MapShape[], placeIds: string[] = []): string {
  const id = maps().createMap('case-1');
  maps().changeMap(id, (m) => ({ ...m, shapes, placeIds }), { record: false });
  active().openMap(id);
  return id;
}

function putPlace(place: Place): void {
  placesStore.setState((s) => ({ places: { ...s.places, [place.id]: place } }));
}

beforeEach(() => {
  mapsStore.setState({ maps: {} });
  placesStore.setState({ places: {} });
  linksStore.setState({ links: {} });
  workspaceStore.setState({ toasts: [] });
  editor().reset();
});
afterEach(async () => {
  await Promise.all([maps().flush(), placesStore.getState().flush(), linksStore.getState().flush()]);
});

describe('the open map through the edit commands', () => {
  it('clears one thing per Escape: pin, area draft, snippet, station flyout, then the selection', () => {
    openMapWith([marker('a')]);
    editor().setTool('area');
    editor().setSelection(['a']);
    editor().setBtsPanel(true);
    editor().setSnippet({ a: { x: 0, y: 0 }, b: { x: 1, y: 1 } });
    editor().setAreaDraft([{ x: 0, y: 0 }]);
    editor().setPinPlaceId('p');
    const steps: string[] = [];
    for (let i = 0; i < 5; i++) {
      expect(active().escape()).toBe(true);
      const s = editor();
      const left = [s.pinPlaceId !== null, s.areaDraft !== null, s.snippet !== null, s.btsPanel, s.selection.length > 0];
      steps.push(`${left.map((held) => (held ? 'x' : '-')).join('')} ${s.tool}`);
    }
    expect(steps).toEqual(['-xxxx area', '--xxx area', '---xx area', '----x area', '----- select']);
  });

  it('keeps deleted places in the registry and lists them again on undo; nothing selected answers false', () => {
    putPlace(newPlace({ id: 'p', location: { basemap: 'main', point: { x: 0, y: 0 } } }));
    const id = openMapWith([marker('a')], ['p']);
    expect(active().deleteSelection()).toBe(false);
    editor().setSelection(['place:p']);
    expect(active().deleteSelection()).toBe(true);
    expect(mapsStore.getState().maps[id].placeIds).toEqual([]);
    expect(placesStore.getState().places.p).toBeDefined();
    expect(editor().selection).toEqual([]);
    active().undo();
    expect(mapsStore.getState().maps[id].placeIds).toEqual(['p']);
  });

  it('removes the links of a deleted shape', () => {
    const id = openMapWith([marker('a'), marker('b')]);
    const link = (itemId: string) => ({
      id: `l-${itemId}`,
      caseId: 'case-1',
      a: { type: 'mapShape' as const, docId: id, itemId },
      b: { type: 'timelineEvent' as const, docId: 't', itemId: 'e' },
      note: '',
      createdAt: 0,
    });
    linksStore.setState({ links: { 'l-a': link('a'), 'l-b': link('b') } });
    editor().setSelection(['a']);
    expect(active().deleteSelection()).toBe(true);
    expect(Object.keys(linksStore.getState().links)).toEqual(['l-b']);
    expect(mapsStore.getState().maps[id].shapes.map((s) => s.id)).toEqual(['b']);
  });

  it('duplicates the selected shapes within the limit and selects the copies; selects all visible shapes', () => {
    const filler = Array.from({ length: 4996 }, (_, i) => marker(`f${i}`));
    const id = openMapWith([marker('a'), marker('b'), marker('c'), ...filler]);
    editor().setSelection(['c', 'place:x', 'a', 'b']);
    expect(active().duplicateSelection()).toBe(true);
    const shapes = mapsStore.getState().maps[id].shapes;
    expect(shapes).toHaveLength(5000);
    expect(editor().selection).toEqual([shapes[4999].id]);
    expect(shapes[4999]).toMatchObject({ label: 'a', point: { x: 20, y: -20 } });
    expect(workspaceStore.getState().toasts.map((t) => t.text)).toEqual(['Limit kształtów na mapie (5000).']);
    editor().setVisibleIds(new Set(['b', 'f3']));
    active().selectAll();
    expect(editor().selection).toEqual(['b', 'f3']);
  });

  it('clears the selection, not the colour, when another map opens', () => {
    const first = openMapWith([marker('a')]);
    editor().setDefaults({ color: '#43a047' });
    editor().setSelection(['a']);
    const second = maps().createMap('case-1');
    active().openMap(second);
    expect(editor().selection).toEqual([]);
    expect(editor().color).toBe('#43a047');
    editor().setSelection(['x']);
    active().openMap(second);
    expect(editor().selection).toEqual(['x']);
    expect(first).not.toBe(second);
  });
});

describe('jumps, pins and renames into maps', () => {
  it('jumps to an area: selected, time filter cleared, centred on its centroid at the same zoom', () => {
    const area: MapShape = {
      id: 'ar',
      kind: 'area',
      color: '#000',
      opacity: 0.3,
      points: [
        { x: 0, y: 0 },
        { x: 40, y: 0 },
        { x: 40, y: 40 },
        { x: 0, y: 40 },
      ],
    };
    const id = openMapWith([area]);
    maps().setMapView(id, { center: { x: 999, y: 999 }, zoom: 2.5 });
    active().closeDoc();
    editor().setUntil(12345);
    expect(jumpToEndpoint({ type: 'mapShape', docId: id, itemId: 'ar' })).toBe(true);
    expect(active().doc).toEqual({ kind: 'map', id });
    expect(editor().selection).toEqual(['ar']);
    expect(editor().until).toBeNull();
    expect(mapsStore.getState().maps[id].view).toEqual({ center: { x: 20, y: 20 }, zoom: 2.5 });
    expect(jumpToEndpoint({ type: 'mapShape', docId: id, itemId: 'missing' })).toBe(false);
  });

  it('pins a place at the clicked point as one undo step', () => {
    putPlace(newPlace({ id: 'p', location: null }));
    const id = maps().createMap('case-1');
    startPlacePin('p', id);
    expect(active().doc).toEqual({ kind: 'map', id });
    expect(editor().pinPlaceId).toBe('p');
    finishPlacePin('p', id, { x: 300, y: 400 });
    expect(editor().pinPlaceId).toBeNull();
    expect(mapsStore.getState().maps[id].placeIds).toEqual(['p']);
    expect(placesStore.getState().places.p.location).toEqual({ basemap: 'main', point: { x: 300, y: 400 } });
    active().undo();
    expect(mapsStore.getState().maps[id].placeIds).toEqual([]);
    expect(placesStore.getState().places.p.location).toBeNull();
    expect(active().canUndo()).toBe(false);
  });

  it('carries a rename into a moved shape and its undo step', () => {
    const jan = newPerson({ id: 'jan', firstName: 'Jan' });
    personsStore.setState((s) => ({ persons: { ...s.persons, jan } }));
    const id = openMapWith([marker('m', 0, 0, { label: 'Spotkanie z @Jan', mentions: ['jan'] } as Partial<MapShape>)]);
    maps().changeMap(id, (m) => moveShapes(m, ['m'], 50, 50));
    personsStore.setState((s) => ({ persons: { ...s.persons, jan: { ...jan, firstName: 'Janusz' } } }));
    propagateRename('person', 'jan', 'Jan', 'Janusz');
    expect(mapsStore.getState().maps[id].shapes[0]).toMatchObject({ label: 'Spotkanie z @Janusz', point: { x: 50, y: 50 } });
    active().undo();
    expect(mapsStore.getState().maps[id].shapes[0]).toMatchObject({ label: 'Spotkanie z @Janusz', point: { x: 0, y: 0 } });
  });
});
