// @vitest-environment jsdom
import { act, cleanup, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { createStore } from 'zustand/vanilla';
import type { MapDocument } from '../../model/registryRecords';
import { workspaceStore } from '../../model/workspaceStore';
import { registerDocStore } from '../../model/docStores';
import { board, byId, link, mapDoc, marker, note, onBoard, onMap } from './linkFixtures';
import { linksStore } from './linksStore';
import { currentCaseRelations, relationSources, useRelationSources } from './relationSources';
import { clearCaseRelationsCache } from './relations';

const stops: (() => void)[] = [];

beforeEach(() => {
  clearCaseRelationsCache();
  workspaceStore.setState({ boards: byId(board('b1', 'A', [note('n'), note('q')])), activeBoardId: null, selection: [] });
  linksStore.setState({ links: {} });
});

afterEach(() => {
  cleanup();
  while (stops.length > 0) stops.pop()!();
});

describe('relation sources', () => {
  it('read maps from a maps store once it registers', () => {
    linksStore.setState({ links: byId(link('l', 'A', onBoard('b1', 'n'), onMap('m1', 's'))) });
    expect(relationSources().maps).toEqual({});
    expect(currentCaseRelations('A')).toEqual([]);
    stops.push(registerDocStore('maps', createStore(() => ({ maps: byId(mapDoc('m1', 'A', [marker('s')])) as Record<string, MapDocument> }))));
    expect(currentCaseRelations('A').map((relation) => relation.id)).toEqual(['l']);
  });

  it('useRelationSources re-renders when its text result changes, not on every store change', () => {
    const seen: string[] = [];
    function Count() {
      const text = useRelationSources((sources) => JSON.stringify(Object.keys(sources.links).sort()));
      seen.push(text);
      return null;
    }
    render(<Count />);
    act(() => linksStore.setState({ links: byId(link('l1', 'A', onBoard('b1', 'n'), onBoard('b1', 'q'))) }));
    act(() => workspaceStore.setState({ selection: ['n'] }));
    act(() => linksStore.getState().removeLink('l1'));
    expect(seen).toEqual(['[]', '["l1"]', '[]']);
  });
});
