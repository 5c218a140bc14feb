import { describe, expect, it } from 'vitest';
import { createStore } from 'zustand/vanilla';
import { createActiveDocumentStore } from '../../model/activeDocumentStore';
import type { MapDocument, Timeline } from '../../model/registryRecords';
import { noPersistence } from '../../model/workspaceFixtures';
import { createWorkspaceStore } from '../../model/workspaceStore';
import { createShellStore } from '../../ui/shellStore';
import { openDocument, type NavigationStores } from '../../shell/tabs/navigation';
import { createTabsStore } from '../../shell/tabs/tabsStore';
import { presentAdjacentBoard } from './presentAdjacentBoard';

function setup() {
  const app = createWorkspaceStore(noPersistence);
  const noRoutes = { get: () => undefined, onChange: () => () => {} };
  const stores: NavigationStores = {
    app,
    maps: createStore<{ maps: Record<string, MapDocument> }>(() => ({ maps: {} })),
    timelines: createStore<{ timelines: Record<string, Timeline> }>(() => ({ timelines: {} })),
    active: createActiveDocumentStore(app, noRoutes),
    tabs: createTabsStore({ getItem: () => null, setItem: () => {} }),
    shell: createShellStore(null),
  };
  const caseId = app.getState().createCase('Sprawa');
  const main = app.getState().createBoard(caseId, 'Główna');
  const sub = app.getState().createBoard(caseId, 'Podtablica', main);
  const last = app.getState().createBoard(caseId, 'Druga');
  const otherCase = app.getState().createCase('Inna');
  app.getState().createBoard(otherCase, 'Obca');
  const step = (direction: 1 | -1) => presentAdjacentBoard(direction, app, (ref, options) => openDocument(ref, options, stores));
  return { stores, app, main, sub, last, step };
}

describe('presentAdjacentBoard', () => {
  it('walks the case tree in order, sub-boards after their parent', () => {
    const { stores, app, main, sub, last, step } = setup();
    app.getState().openBoard(main);
    expect(step(1)).toBe(true);
    expect(app.getState().activeBoardId).toBe(sub);
    expect(stores.tabs.getState().tabs).toEqual([{ kind: 'board', id: sub }]);
    expect(step(1)).toBe(true);
    expect(app.getState().activeBoardId).toBe(last);
    expect(step(-1)).toBe(true);
    expect(app.getState().activeBoardId).toBe(sub);
  });

  it('stays at either end and without a board', () => {
    const { app, main, last, step } = setup();
    expect(step(1)).toBe(false);
    app.getState().openBoard(last);
    expect(step(1)).toBe(false);
    expect(app.getState().activeBoardId).toBe(last);
    app.getState().openBoard(main);
    expect(step(-1)).toBe(false);
    expect(app.getState().activeBoardId).toBe(main);
  });
});
