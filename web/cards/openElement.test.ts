import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Board, MapWindowElement } from '../model/boardRecords';
import { newBoard } from '../model/recordFactories';
import { workspaceStore } from '../model/workspaceStore';
import { caseEventsStore } from '../registry/caseEventsStore';
import { registerDocStore } from '../model/docStores';
import { personsStore } from '../registry/personsStore';
import { closeEventEditor, closePersonDialog, eventEditorStore, personDialogStore } from '../registry/recordDialogStores';
import { boardLinkEl, eventEl, headingEl, noteEl, personEl, photoEl } from './cardFixtures';
import { openElement } from './openElement';


const opened = vi.hoisted(() => ({ maps: [] as string[] }));
vi.mock('../model/activeDocumentStore', () => ({
  openMapDocument: (id: string) => opened.maps.push(id),
  openTimelineDocument: vi.fn(),
}));

const board = (id: string, caseId: string): Board => ({ ...newBoard(caseId, id), id });

describe('double click on an element', () => {
  beforeEach(() => {
    vi.clearAllMocks();
    opened.maps.length = 0;
    workspaceStore.setState({
      boards: { here: board('here', 'c1'), sub: board('sub', 'c1'), foreign: board('foreign', 'c2') },
      activeBoardId: 'here',
      selection: [],
      editingId: null,
    });
    personsStore.setState({ persons: {} });
    closePersonDialog();
    closeEventEditor();
    caseEventsStore.setState({ events: {} });
  });

  it.each([
    ['a note', noteEl({ id: 'n1' })],
    ['a heading', headingEl({ id: 'h1' })],
  ])('on %s selects it alone and opens its inline editor', (_name, element) => {
    workspaceStore.setState({ selection: ['other', element.id] });
    openElement(element, 'c1', false);
    expect(workspaceStore.getState().selection).toEqual([element.id]);
    expect(workspaceStore.getState().editingId).toBe(element.id);
  });

  it('does nothing while presenting, nor on a photo', () => {
    openElement(noteEl({ id: 'n1' }), 'c1', true);
    openElement(photoEl(), 'c1', false);
    expect(workspaceStore.getState().editingId).toBeNull();
    expect(workspaceStore.getState().selection).toEqual([]);
  });

  it('opens the sub-board of a folder card only when it lies in the board’s case', () => {
    openElement(boardLinkEl({ boardId: 'foreign' }), 'c1', false);
    openElement(boardLinkEl({ boardId: 'constructor' }), 'c1', false);
    expect(workspaceStore.getState().activeBoardId).toBe('here');
    openElement(boardLinkEl({ boardId: 'sub' }), 'c1', false);
    expect(workspaceStore.getState().activeBoardId).toBe('sub');
  });

  it('opens record dialogs only for records that exist (and events of the board’s case)', () => {
    openElement(personEl({ personId: 'gone' }), 'c1', false);
    expect(personDialogStore.getState().openId).toBeNull();
    personsStore.setState({ persons: { jan: { id: 'jan' } as never } });
    openElement(personEl({ personId: 'jan' }), 'c1', false);
    expect(personDialogStore.getState()).toEqual({ openId: 'jan', fresh: null });

    caseEventsStore.setState({ events: { e1: { id: 'e1', caseId: 'c2' } as never } });
    openElement(eventEl({ eventId: 'e1' }), 'c1', false);
    expect(eventEditorStore.getState().openId).toBeNull();
    openElement(eventEl({ eventId: 'e1' }), 'c2', false);
    expect(eventEditorStore.getState().openId).toBe('e1');
  });

  it('opens a window’s map only when the map belongs to the board’s case', () => {
    const maps = { m1: { id: 'm1', caseId: 'c1' }, m2: { id: 'm2', caseId: 'c2' } };
    const stop = registerDocStore('maps', { getState: () => ({ maps }) as never, subscribe: () => () => undefined });
    const window = (mapId: string): MapWindowElement => ({
      id: 'w',
      kind: 'mapWindow',
      x: 0,
      y: 0,
      width: 480,
      height: 360,
      rotation: 0,
      z: 0,
      mapId,
      view: { center: { x: 0, y: 0 }, zoom: 0 },
    });
    openElement(window('m2'), 'c1', false);
    openElement(window('missing'), 'c1', false);
    openElement(window('m1'), 'c1', false);
    expect(opened.maps).toEqual(['m1']);
    stop();
  });
});
