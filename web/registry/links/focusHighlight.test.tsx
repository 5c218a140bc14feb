// @vitest-environment jsdom
import { act, cleanup, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { createStore, type StoreApi } from 'zustand/vanilla';
import type { BoardElement } from '../../model/boardRecords';
import { registerDocumentRoute, type DocumentCommands } from '../../model/documentRoutes';
import { activeDocumentStore } from '../../model/activeDocumentStore';
import type { LinkEndpoint, MapDocument, Timeline } from '../../model/registryRecords';
import { workspaceStore } from '../../model/workspaceStore';
import { placesStore } from '../placesStore';
import { registerDocStore } from '../../model/docStores';
import { endpointKey } from './endpointKey';
import {
  FOCUS_DIM_OPACITY,
  focusHighlightOf,
  focusHighlightStore,
  resetFocusHighlight,
  startFocusHighlight,
  useFocusHighlight,
  type FocusHighlight,
} from './focusHighlight';
import { board, byId, link, mapDoc, marker, note, onBoard, onMap, onTimeline, photo, thread, timelineDoc, timelineWindow } from './linkFixtures';
import { linksStore } from './linksStore';
import { clearCaseRelationsCache } from './relations';

let cleanups: (() => void)[] = [];
let maps: StoreApi<{ maps: Record<string, MapDocument> }>;
let pngExport: StoreApi<{ active: boolean }>;

function openBoard(elements: BoardElement[], selection: string[] = []): void {
  workspaceStore.setState({ boards: byId(board('b1', 'A', elements)), activeBoardId: 'b1', selection });
}

const select = (...ids: string[]) => workspaceStore.setState({ selection: ids });
const stateOf = (id: string, docId = 'b1'): FocusHighlight => focusHighlightOf(focusHighlightStore.getState(), endpointKey(onBoard(docId, id)));
const statesOf = (...ids: string[]) => ids.map((id) => stateOf(id));

beforeEach(() => {
  clearCaseRelationsCache();
  resetFocusHighlight();
  workspaceStore.setState({ boards: {}, activeBoardId: null, selection: [] });
  linksStore.setState({ links: {} });
  placesStore.setState({ places: {} });
  maps = createStore(() => ({ maps: byId(mapDoc('m1', 'A', [marker('s1'), marker('s2')])) }));
  pngExport = createStore(() => ({ active: false }));
  const timelines = createStore(() => ({ timelines: byId(timelineDoc('t1', 'A', ['i1'])) as Record<string, Timeline> }));
  cleanups = [registerDocStore('maps', maps), registerDocStore('timelines', timelines), registerDocStore('pngExport', pngExport)];
});

afterEach(() => {
  cleanup();
  for (const undo of cleanups.reverse()) undo();
  activeDocumentStore.getState().closeDoc();
});

function start(): void {
  cleanups.push(startFocusHighlight());
}

describe('the focus highlight on a board', () => {
  const elements = () => [note('n'), photo('p'), note('q'), thread('s', 'n', 'p')];

  it('highlights the items related to the one selected item and dims the rest', () => {
    openBoard(elements(), ['n']);
    start();
    expect(statesOf('n', 'p', 's', 'q')).toEqual(['focus', 'related', 'related', 'dim']);
    expect(FOCUS_DIM_OPACITY).toBe(0.35);
  });

  it('a selected thread has its two ends related', () => {
    openBoard(elements());
    start();
    act(() => select('s'));
    expect(statesOf('s', 'n', 'p', 'q')).toEqual(['focus', 'related', 'related', 'dim']);
  });

  it.each([
    ['nothing is selected', []],
    ['several items are selected', ['n', 'q']],
    ['the selected item has no relations', ['q']],
  ])('shows everything normally when %s', (_case, selection) => {
    openBoard(elements(), ['n']);
    start();
    select(...selection);
    expect(statesOf('n', 'p', 's', 'q')).toEqual(['none', 'none', 'none', 'none']);
  });

  it('dims only when a related item lies in a document that can be seen', () => {
    openBoard([note('n'), note('q')], ['n']);
    linksStore.setState({ links: byId(link('l', 'A', onBoard('b1', 'n'), onTimeline('t1', 'i1'))) });
    start();
    expect(focusHighlightStore.getState()).toMatchObject({ focusKey: endpointKey(onBoard('b1', 'n')), dims: false });
    expect(statesOf('n', 'q')).toEqual(['none', 'none']);

    // A window onto that timeline puts the item in sight.
    workspaceStore.setState({ boards: byId(board('b1', 'A', [note('n'), note('q'), timelineWindow('w', 't1')])) });
    expect(statesOf('n', 'q', 'w')).toEqual(['focus', 'dim', 'dim']);
    expect(focusHighlightOf(focusHighlightStore.getState(), endpointKey(onTimeline('t1', 'i1')))).toBe('related');
  });

  it('follows link changes', () => {
    openBoard([note('n'), note('q'), note('r')], ['n']);
    start();
    expect(stateOf('q')).toBe('none');
    linksStore.setState({ links: byId(link('l', 'A', onBoard('b1', 'n'), onBoard('b1', 'q'))) });
    expect(statesOf('n', 'q', 'r')).toEqual(['focus', 'related', 'dim']);
    linksStore.getState().removeLink('l');
    expect(statesOf('n', 'q', 'r')).toEqual(['none', 'none', 'none']);
  });

  it('focuses and dims nothing while the PNG export mode is on', () => {
    openBoard(elements(), ['n']);
    start();
    pngExport.setState({ active: true });
    expect(focusHighlightStore.getState()).toMatchObject({ focus: null, focusKey: null, dims: false });
    pngExport.setState({ active: false });
    expect(stateOf('n')).toBe('focus');
  });

  it('writes its state only on a real change', () => {
    openBoard(elements(), ['n']);
    start();
    const before = focusHighlightStore.getState();
    // A card moved and a viewport change: the same focus, relations and sight.
    workspaceStore.getState().setViewport({ x: 10, y: 10, scale: 2 });
    workspaceStore.setState({
      boards: byId(board('b1', 'A', elements().map((e) => (e.id === 'q' ? { ...e, x: 500 } : e)))),
    });
    expect(focusHighlightStore.getState()).toBe(before);
  });

  it('useFocusHighlight re-renders an item when its own state changes', () => {
    openBoard(elements());
    start();
    const seen: FocusHighlight[] = [];
    function Item({ id }: { id: string }) {
      seen.push(useFocusHighlight(endpointKey(onBoard('b1', id))));
      return null;
    }
    render(<Item id="q" />);
    act(() => select('n'));
    act(() => select('n'));
    act(() => select());
    expect(seen).toEqual(['none', 'dim', 'none']);
  });
});

describe('the focus highlight in an open map', () => {
  it('uses the map editor’s selected item and sees only the map', () => {
    let selected: LinkEndpoint | null = onMap('m1', 's1');
    const commands = { selectedRef: () => selected, itemRefs: () => [] } as unknown as DocumentCommands;
    cleanups.push(
      registerDocumentRoute('map', {
        exists: (id) => id === 'm1',
        resetEditor: () => {},
        commands: () => commands,
        subscribe: () => () => {},
      }),
    );
    openBoard([note('n')]);
    linksStore.setState({
      links: byId(link('l1', 'A', onMap('m1', 's1'), onBoard('b1', 'n')), link('l2', 'A', onMap('m1', 's1'), onMap('m1', 's2'))),
    });
    activeDocumentStore.getState().openMap('m1');
    const mapEditor = createStore(() => ({ selection: ['s1'] }));
    cleanups.push(registerDocStore('mapEditor', mapEditor));
    start();
    const key = (end: LinkEndpoint) => focusHighlightOf(focusHighlightStore.getState(), endpointKey(end));
    expect([key(onMap('m1', 's1')), key(onMap('m1', 's2')), key(onBoard('b1', 'n'))]).toEqual(['focus', 'related', 'related']);

    selected = null;
    mapEditor.setState({ selection: [] });
    expect(key(onMap('m1', 's1'))).toBe('none');
  });
});
