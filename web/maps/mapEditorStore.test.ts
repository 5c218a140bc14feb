import { describe, expect, it } from 'vitest';
import { createMapEditorStore } from './mapEditorStore';

describe('mapEditorStore', () => {
  it('resets everything but the drawing defaults and the routes panels\' memory', () => {
    const store = createMapEditorStore();
    const s = store.getState();
    s.setDefaults({ color: '#43a047', width: 8, arrow: true });
    s.setTool('area');
    s.setSelection(['a', 'place:p']);
    s.setAreaDraft([{ x: 1, y: 2 }]);
    s.setPinPlaceId('p');
    s.setUntil(5);
    s.setRoutesOpen('m1', false);
    s.toggleRoutePerson('jan');
    s.setBtsPanel(true);
    s.setVisibleIds(new Set(['a']));
    s.reset();
    expect(store.getState()).toMatchObject({
      tool: 'select',
      selection: [],
      areaDraft: null,
      pinPlaceId: null,
      until: null,
      routePersons: [],
      btsPanel: false,
      visibleIds: null,
      color: '#43a047',
      width: 8,
      arrow: true,
      routesOpen: { m1: false },
      savedUntil: { m1: 5 },
    });
  });

  it('clears drafts and the station flyout on a tool change, keeping selection and pin', () => {
    const store = createMapEditorStore();
    const s = store.getState();
    s.setSelection(['a']);
    s.setPinPlaceId('p');
    s.setAreaDraft([{ x: 0, y: 0 }]);
    s.setSnippet({ a: { x: 0, y: 0 }, b: { x: 1, y: 1 } });
    s.setBtsPanel(true);
    s.setBtsInfo({ id: 's', x: 1, y: 2 });
    s.setTool('brush');
    expect(store.getState()).toMatchObject({
      tool: 'brush',
      selection: ['a'],
      pinPlaceId: 'p',
      areaDraft: null,
      snippet: null,
      btsPanel: false,
      btsInfo: null,
    });
  });

  it('keeps the time filter of a map while its routes panel is closed', () => {
    const store = createMapEditorStore();
    const s = store.getState();
    s.setRoutesOpen('m', true);
    expect(store.getState().until).toBeNull();
    s.setUntil(1000);
    s.setRoutesOpen('m', false);
    expect(store.getState().until).toBeNull();
    s.setRoutesOpen('m', true);
    expect(store.getState().until).toBe(1000);
  });
});
