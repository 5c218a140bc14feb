import { describe, expect, it } from 'vitest';
import { createWorkspaceStore } from '../../model/workspaceStore';
import { noPersistence } from '../../model/workspaceFixtures';
import { createShellStore } from '../../ui/shellStore';
import { createPresentationStore, type FullscreenDocument } from './presentationStore';

type Answer = 'wait' | 'refuse' | 'throw';

/** A document whose full-screen requests the test grants, refuses or lets throw. */
function fakeFullscreen(answer: Answer = 'wait') {
  const listeners = new Set<() => void>();
  const waiting: (() => void)[] = [];
  const emit = () => [...listeners].forEach((listener) => listener());
  const doc = {
    fullscreenElement: null as Element | null,
    requests: 0,
    exits: 0,
    documentElement: {
      requestFullscreen(): Promise<void> {
        doc.requests += 1;
        if (answer === 'throw') throw new Error('unsupported');
        if (answer === 'refuse') return Promise.reject(new Error('refused'));
        return new Promise<void>((resolve) => waiting.push(resolve));
      },
    },
    async exitFullscreen() {
      doc.exits += 1;
      if (doc.fullscreenElement === null) throw new Error('not in full screen');
      doc.fullscreenElement = null;
      emit();
    },
    addEventListener: (_type: string, listener: () => void) => void listeners.add(listener),
    removeEventListener: (_type: string, listener: () => void) => void listeners.delete(listener),
    /** The platform grants the oldest request. */
    async grant() {
      doc.fullscreenElement = {} as Element;
      emit();
      waiting.shift()?.();
      await settle();
    },
    /** The user leaves full screen with the platform's own key. */
    leaveByPlatform() {
      doc.fullscreenElement = null;
      emit();
    },
    listenerCount: () => listeners.size,
  };
  return doc;
}

const settle = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

function setup(answer: Answer = 'wait') {
  const workspace = createWorkspaceStore(noPersistence);
  const shell = createShellStore(null);
  const doc = fakeFullscreen(answer);
  const store = createPresentationStore({ workspace, shell, fullscreen: () => doc as unknown as FullscreenDocument });
  const caseId = workspace.getState().createCase('Sprawa');
  const boardId = workspace.getState().createBoard(caseId, 'Tablica');
  return { workspace, shell, doc, store, boardId };
}

describe('presentationStore', () => {
  it('does not start without an open board (a map or nothing open)', () => {
    const { store, doc, shell } = setup();
    shell.getState().openDrawer('persons');
    store.getState().enter();
    expect(store.getState().on).toBe(false);
    expect(doc.requests).toBe(0);
    expect(shell.getState().open).toBe('persons');
  });

  it('on a board empties the selection, ends editing, sets the select tool and closes the drawer', () => {
    const { store, workspace, shell, doc, boardId } = setup();
    workspace.getState().openBoard(boardId);
    workspace.getState().setSelection(['a', 'b']);
    workspace.getState().setTool('note');
    workspace.getState().setEditingId('a');
    shell.getState().openDrawer('cases');
    store.getState().enter();
    expect(store.getState().on).toBe(true);
    expect(workspace.getState()).toMatchObject({ selection: [], tool: 'select', editingId: null });
    expect(shell.getState().open).toBeNull();
    expect(doc.requests).toBe(1);
    store.getState().enter();
    expect(doc.requests).toBe(1);
  });

  it('leaves full screen at once when the grant arrives after the presentation ended', async () => {
    const { store, workspace, doc, boardId } = setup();
    workspace.getState().openBoard(boardId);
    store.getState().enter();
    store.getState().exit();
    expect(doc.exits).toBe(0);
    await doc.grant();
    expect(store.getState().on).toBe(false);
    expect(doc.exits).toBe(1);
    expect(doc.fullscreenElement).toBeNull();
  });

  it('ends when the platform leaves full screen, and "Zakończ" leaves full screen', async () => {
    const { store, workspace, doc, boardId } = setup();
    workspace.getState().openBoard(boardId);
    store.getState().enter();
    await doc.grant();
    doc.leaveByPlatform();
    expect(store.getState().on).toBe(false);
    expect(doc.exits).toBe(0);
    expect(doc.listenerCount()).toBe(0);

    store.getState().enter();
    await doc.grant();
    store.getState().exit();
    expect(doc.exits).toBe(1);
    expect(doc.fullscreenElement).toBeNull();
  });

  it.each(['refuse', 'throw'] as const)('runs in the window when full screen is refused (%s)', async (answer) => {
    const { store, workspace, doc, boardId } = setup(answer);
    workspace.getState().openBoard(boardId);
    store.getState().enter();
    await settle();
    expect(store.getState().on).toBe(true);
    store.getState().exit();
    expect(store.getState().on).toBe(false);
    expect(doc.exits).toBe(0);
  });

  it('ends when the board goes away', async () => {
    const { store, workspace, doc, shell, boardId } = setup();
    workspace.getState().openBoard(boardId);
    store.getState().enter();
    await doc.grant();
    shell.getState().openDrawer('images');
    await workspace.getState().deleteBoard(boardId);
    expect(workspace.getState().activeBoardId).toBeNull();
    expect(store.getState().on).toBe(false);
    expect(shell.getState().open).toBeNull();
    expect(doc.fullscreenElement).toBeNull();
  });
});
