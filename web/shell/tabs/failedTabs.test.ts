import { beforeEach, describe, expect, it } from 'vitest';
import { createStore } from 'zustand/vanilla';
import { createActiveDocumentStore, type DocumentRouteSource } from '../../model/activeDocumentStore';
import { documentNoticesStore, type DocumentNotice } from '../../model/documentNotices';
import { newMap } from '../../model/recordFactories';
import type { MapDocument, Timeline } from '../../model/registryRecords';
import { createWorkspaceStore } from '../../model/workspaceStore';
import { noPersistence } from '../../model/workspaceFixtures';
import { createShellStore } from '../../ui/shellStore';
import { dropFailedTabs } from './failedTabs';
import type { NavigationStores } from './navigation';
import { createTabsStore, TABS_STORAGE_KEY } from './tabsStore';

function setup(tabs: { kind: 'map' | 'timeline'; id: string }[]) {
  const app = createWorkspaceStore(noPersistence);
  const caseId = app.getState().createCase('Sprawa');
  const good = { ...newMap(caseId, 'Dobra'), id: 'good' };
  const broken = { ...newMap(caseId, 'Psująca się'), id: 'broken' };
  const maps = createStore<{ maps: Record<string, MapDocument> }>(() => ({ maps: { good, broken } }));
  const timelines = createStore<{ timelines: Record<string, Timeline> }>(() => ({ timelines: {} }));
  const routes: DocumentRouteSource = { get: () => undefined, onChange: () => () => {} };
  const values = new Map([[TABS_STORAGE_KEY, JSON.stringify({ tabs, activeIndex: tabs.length - 1 })]]);
  const stores: NavigationStores = {
    app,
    maps,
    timelines,
    active: createActiveDocumentStore(app, routes),
    tabs: createTabsStore({ getItem: (k) => values.get(k) ?? null, setItem: (k, v) => void values.set(k, v) }),
    shell: createShellStore(null),
  };
  return { stores, caseId };
}

const refusedNotice = (caseId: string): DocumentNotice => ({
  kind: 'map',
  id: 'future',
  caseId,
  name: 'Z przyszłości',
  reason: 'unreadable',
  text: '…',
});

describe('dropFailedTabs', () => {
  beforeEach(() => documentNoticesStore.setState({ notices: [] }));

  it('takes out the tab of a document that failed last time and opens the case drawer naming it', () => {
    const { stores, caseId } = setup([{ kind: 'map', id: 'good' }, { kind: 'map', id: 'broken' }]);
    expect(dropFailedTabs(stores, [{ kind: 'map', id: 'broken', name: 'Psująca się' }], [])).toBe(true);
    expect(stores.tabs.getState().tabs).toEqual([{ kind: 'map', id: 'good' }]);
    expect(stores.shell.getState().open).toBe('cases');
    const [notice] = documentNoticesStore.getState().notices;
    expect(notice).toMatchObject({ kind: 'map', id: 'broken', caseId, reason: 'failedToOpen' });
    expect(notice.text).toContain('Nie udało się otworzyć mapy „Psująca się” przy ostatnim uruchomieniu');
  });

  it('takes out the tab of a document its reader refused and opens the case drawer, where the refusal names it', () => {
    const { stores, caseId } = setup([{ kind: 'map', id: 'good' }, { kind: 'map', id: 'future' }]);
    expect(dropFailedTabs(stores, [], [refusedNotice(caseId)])).toBe(true);
    expect(stores.tabs.getState().tabs).toEqual([{ kind: 'map', id: 'good' }]);
    expect(stores.shell.getState().open).toBe('cases');
    expect(documentNoticesStore.getState().notices).toEqual([]);
  });

  it('leaves the tabs and the drawer alone when nothing failed', () => {
    const { stores } = setup([{ kind: 'map', id: 'good' }]);
    expect(dropFailedTabs(stores, [{ kind: 'map', id: 'other', name: 'x' }], [])).toBe(false);
    expect(stores.tabs.getState().tabs).toEqual([{ kind: 'map', id: 'good' }]);
    expect(stores.shell.getState().open).toBeNull();
    expect(documentNoticesStore.getState().notices).toEqual([]);
  });
});
