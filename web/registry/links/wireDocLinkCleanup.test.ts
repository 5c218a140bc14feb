import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { createStore } from 'zustand/vanilla';
import { activeDocumentStore } from '../../model/activeDocumentStore';
import { flushDataStores } from '../../model/dataStores';
import { db } from '../../model/localDatabase';
import type { Link, MapDocument, Timeline } from '../../model/registryRecords';
import { defaultStartupStores } from '../../model/startup';
import { createWorkspaceStore, workspaceStore } from '../../model/workspaceStore';
import { registerDocStore } from '../../model/docStores';
import { board, byId, link, mapDoc, note, onBoard, onMap, onTimeline, photo, thread, timelineDoc } from './linkFixtures';
import { createLinksStore, linksStore, type LinksPersistence } from './linksStore';
import { deleteRelation } from './relationSources';
import { linkRelation, type Relation } from './relations';
import { startDocLinkCleanup, vanishedIds, wireDocLinkCleanup } from './wireDocLinkCleanup';
import { installLinksStore } from './linksStore';

installLinksStore();

const quiet: LinksPersistence = {
  load: async () => [],
  put: async () => {},
  remove: async () => {},
  removeMany: async () => {},
};

function linksOver(links: Link[]) {
  const store = createLinksStore(() => ({ exists: true, caseId: 'A' }), quiet, () => {}, () => {});
  store.setState({ links: byId(...links) });
  return store;
}

const seeded = () => [
  link('l1', 'A', onBoard('b1', 'n'), onMap('m1', 's')),
  link('l2', 'A', onBoard('sub', 'x'), onTimeline('t1', 'i')),
  link('l3', 'A', onMap('m1', 's2'), onTimeline('t1', 'i2')),
  link('l4', 'A', onBoard('b2', 'y'), onMap('m2', 's')),
];
const left = (store: ReturnType<typeof linksOver>) => Object.keys(store.getState().links).sort();

const stops: (() => void)[] = [];
afterEach(() => {
  while (stops.length > 0) stops.pop()!();
});

describe('wireDocLinkCleanup', () => {
  it('deleting a board removes the links of it and of its sub-boards', async () => {
    const workspace = createWorkspaceStore();
    const caseId = workspace.getState().createCase('Sprawa');
    const b1 = workspace.getState().createBoard(caseId, 'Główna');
    const sub = workspace.getState().createBoard(caseId, 'Pod', b1);
    const b2 = workspace.getState().createBoard(caseId, 'Inna');
    const links = linksOver([
      link('l1', caseId, onBoard(b1, 'n'), onMap('m1', 's')),
      link('l2', caseId, onBoard(sub, 'x'), onTimeline('t1', 'i')),
      link('l3', caseId, onBoard(b2, 'y'), onMap('m1', 's2')),
    ]);
    stops.push(wireDocLinkCleanup(workspace, null, null, links));
    await workspace.getState().deleteBoard(b1);
    expect(left(links)).toEqual(['l3']);
  });

  it('deleting a map or a timeline removes every link with an end on it', () => {
    const maps = createStore(() => ({ maps: byId(mapDoc('m1', 'A'), mapDoc('m2', 'A')) as Record<string, MapDocument> }));
    const timelines = createStore(() => ({ timelines: byId(timelineDoc('t1', 'A')) as Record<string, Timeline> }));
    const links = linksOver(seeded());
    stops.push(wireDocLinkCleanup(createWorkspaceStore(), maps, timelines, links));

    maps.setState({ maps: { ...maps.getState().maps } });
    expect(left(links)).toEqual(['l1', 'l2', 'l3', 'l4']);
    maps.setState({ maps: byId(mapDoc('m2', 'A')) });
    expect(left(links)).toEqual(['l2', 'l4']);
    timelines.setState({ timelines: {} });
    expect(left(links)).toEqual(['l4']);
  });

  it('the application root’s wiring follows a maps store that registers later and stops on request', () => {
    const links = linksOver(seeded());
    const stop = startDocLinkCleanup(createWorkspaceStore(), links);
    const maps = createStore(() => ({ maps: byId(mapDoc('m1', 'A'), mapDoc('m2', 'A')) as Record<string, MapDocument> }));
    stops.push(registerDocStore('maps', maps));
    maps.setState({ maps: byId(mapDoc('m2', 'A')) });
    expect(left(links)).toEqual(['l2', 'l4']);
    stop();
    maps.setState({ maps: {} });
    expect(left(links)).toEqual(['l2', 'l4']);
  });

  it.each([
    ['the same object', { a: 1 }, null, []],
    ['an added id', { a: 1 }, { a: 1, b: 2 }, []],
    ['a removed id', { a: 1, b: 2 }, { b: 2 }, ['a']],
  ])('vanishedIds of %s', (_case, before, after, gone) => {
    expect(vanishedIds(before, after ?? before)).toEqual(gone);
  });
});

describe('the links store in the page', () => {
  beforeEach(async () => {
    await db.links.clear();
    linksStore.setState({ links: {} });
    workspaceStore.setState({ boards: {}, activeBoardId: null, selection: [] });
  });

  it('hands its load to the start-up and its saves to the page-wide flush', async () => {
    expect(defaultStartupStores().links).toBe(linksStore);
    const l1 = link('l1', 'A', onBoard('b1', 'n'), onBoard('b1', 'p'));
    await db.links.put(l1);
    linksStore.setState({ links: { l1 } });
    linksStore.getState().removeLink('l1');
    await flushDataStores(['links']);
    expect(await db.links.count()).toBe(0);
  });

  it('deleting the selection on the open board removes the links of the deleted elements', () => {
    workspaceStore.setState({ boards: byId(board('b1', 'A', [note('n'), note('q')])), activeBoardId: 'b1', selection: ['n'] });
    linksStore.setState({
      links: byId(link('l1', 'A', onBoard('b1', 'n'), onMap('m1', 's')), link('l2', 'A', onBoard('b1', 'q'), onMap('m1', 's'))),
    });
    expect(activeDocumentStore.getState().deleteSelection()).toBe(true);
    expect(Object.keys(linksStore.getState().links)).toEqual(['l2']);
  });

  it('deleteRelation removes a link, or a thread from its board as one undo step', () => {
    workspaceStore.setState({
      boards: byId(board('b1', 'A', [note('n'), photo('p'), thread('s', 'n', 'p')])),
      activeBoardId: 'b1',
      selection: [],
    });
    const l1 = link('l1', 'A', onBoard('b1', 'n'), onMap('m1', 's'));
    linksStore.setState({ links: { l1 } });

    deleteRelation(linkRelation(l1));
    expect(linksStore.getState().links).toEqual({});

    const threadRelation: Relation = {
      id: 's',
      a: onBoard('b1', 'n'),
      b: onBoard('b1', 'p'),
      via: { kind: 'string', boardId: 'b1', connectionId: 's' },
    };
    deleteRelation(threadRelation);
    expect(workspaceStore.getState().boards.b1.elements.map((e) => e.id)).toEqual(['n', 'p']);
    const version = workspaceStore.getState().historyVersion;
    deleteRelation(threadRelation);
    expect(workspaceStore.getState().historyVersion).toBe(version);
    workspaceStore.getState().undo();
    expect(workspaceStore.getState().boards.b1.elements.map((e) => e.id)).toEqual(['n', 'p', 's']);
  });
});
