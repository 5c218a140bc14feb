import { describe, expect, it, vi } from 'vitest';
import { MAX_ITEMS_PER_TIMELINE } from '../model/limits';
import { newTimelineItem } from '../model/recordFactories';
import type { TimelineItem } from '../model/registryRecords';
import { noPersistence } from '../model/workspaceFixtures';
import { createWorkspaceStore } from '../model/workspaceStore';
import { timelineCommands } from './timelineCommands';
import { createTimelineEditorStore } from './timelineEditorStore';
import { TIMELINE_LIMIT_MESSAGE } from './timelineItemOps';
import { createTimelinesStore } from './timelinesStore';

const memory = { load: async () => [], put: async () => {}, remove: async () => {} };

function setup(itemCount: number) {
  const workspace = createWorkspaceStore(noPersistence);
  const timelines = createTimelinesStore({ persistence: memory, reportError: vi.fn() });
  const editor = createTimelineEditorStore();
  const id = timelines.getState().createTimeline('c');
  const items: TimelineItem[] = Array.from({ length: itemCount }, (_, i) => ({ ...newTimelineItem(i * 1000, 'Inne'), id: `i${i}` }));
  timelines.setState({ timelines: { [id]: { ...timelines.getState().timelines[id], events: items } } });
  const tracked = { calls: 0 };
  const track = <T,>(fn: () => T): T => {
    tracked.calls += 1;
    return fn();
  };
  const commands = timelineCommands(workspace, timelines, editor, id, track);
  const ids = () => timelines.getState().timelines[id].events.map((item) => item.id);
  const toasts = () => workspace.getState().toasts.map((t) => t.text);
  return { workspace, timelines, editor, id, commands, tracked, ids, toasts };
}

describe('timelineCommands', () => {
  it('deletes the selected items in one undo step and clears the selection', () => {
    const { timelines, editor, id, commands, ids } = setup(3);
    expect(commands.deleteSelection()).toBe(false);
    editor.getState().setSelection(['i2', 'i0', 'gone']);
    expect(commands.deleteSelection()).toBe(true);
    expect(ids()).toEqual(['i1']);
    expect(editor.getState().selection).toEqual([]);
    commands.undo();
    expect(ids()).toEqual(['i0', 'i1', 'i2']);
    expect(timelines.getState().canUndo(id)).toBe(false);
  });

  it('duplicates as many as fit, says when it could not copy all, and selects the copies', () => {
    const { editor, commands, tracked, ids, toasts } = setup(MAX_ITEMS_PER_TIMELINE - 2);
    editor.getState().setSelection(['i4', 'i1', 'i2']);
    expect(commands.duplicateSelection()).toBe(true);
    expect(toasts()).toEqual([TIMELINE_LIMIT_MESSAGE]);
    expect(tracked.calls).toBe(1);
    const copies = ids().slice(-2);
    expect(editor.getState().selection).toEqual(copies);
    expect(copies).not.toContain('i1');
  });

  it('at full capacity only says so, and still answers true', () => {
    const { timelines, id, editor, commands, tracked, toasts } = setup(MAX_ITEMS_PER_TIMELINE);
    const before = timelines.getState().timelines[id];
    editor.getState().setSelection(['i1']);
    expect(commands.duplicateSelection()).toBe(true);
    expect(toasts()).toEqual([TIMELINE_LIMIT_MESSAGE]);
    expect(tracked.calls).toBe(0);
    expect(timelines.getState().timelines[id]).toBe(before);
    expect(timelines.getState().canUndo(id)).toBe(false);
    expect(editor.getState().selection).toEqual(['i1']);
  });

  it('selects all in the timeline order, escapes, refers to one selected item and has no tools', () => {
    const { editor, id, commands } = setup(3);
    expect(commands.selectAll()).toBe(true);
    expect(editor.getState().selection).toEqual(['i0', 'i1', 'i2']);
    expect(commands.selectedRef()).toBeNull();
    editor.getState().setSelection(['i1']);
    expect(commands.selectedRef()).toEqual({ type: 'timelineEvent', docId: id, itemId: 'i1' });
    expect(commands.itemRefs().map((ref) => ref.itemId)).toEqual(['i0', 'i1', 'i2']);
    expect(commands.escape()).toBe(true);
    expect(editor.getState().selection).toEqual([]);
    expect(commands.setTool('select')).toBe(false);
  });

  it('answers false for a timeline that is gone', () => {
    const { workspace, timelines, editor } = setup(0);
    const commands = timelineCommands(workspace, timelines, editor, 'none');
    editor.getState().setSelection(['x']);
    expect([commands.selectAll(), commands.duplicateSelection(), commands.deleteSelection(), commands.canUndo()]).toEqual([
      false,
      false,
      false,
      false,
    ]);
  });
});
