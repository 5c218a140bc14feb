// The edit commands of an open timeline, as the active document routes them.
import type { DocumentCommands } from '../model/documentRoutes';
import { getOwn } from '../model/recordHelpers';
import type { LinkEndpoint, Timeline, TimelineItem } from '../model/registryRecords';
import type { WorkspaceStore } from '../model/workspaceStore';
import { withAutoEventTracking as pageTracking } from './timelineEventSync';
import { duplicateItems, removeItems, TIMELINE_LIMIT_MESSAGE } from './timelineItemOps';
import type { TimelineEditorStore } from './timelineEditorStore';
import type { TimelinesStore } from './timelinesStore';

type Tracking = <T>(fn: () => T) => T;

export function timelineCommands(
  workspace: WorkspaceStore,
  timelines: TimelinesStore,
  editor: TimelineEditorStore,
  timelineId: string,
  withAutoEventTracking: Tracking = pageTracking,
): DocumentCommands {
  const timeline = (): Timeline | undefined => getOwn(timelines.getState().timelines, timelineId);

  /** The selected items, in the timeline's order. */
  const selectedItems = (): TimelineItem[] => {
    const chosen = new Set(editor.getState().selection);
    return timeline()?.events.filter((item) => chosen.has(item.id)) ?? [];
  };

  const refOf = (itemId: string): LinkEndpoint => ({ type: 'timelineEvent', docId: timelineId, itemId });

  return {
    undo: () => timelines.getState().undo(timelineId),
    redo: () => timelines.getState().redo(timelineId),
    canUndo: () => timelines.getState().canUndo(timelineId),
    canRedo: () => timelines.getState().canRedo(timelineId),

    itemRefs: () => timeline()?.events.map((item) => refOf(item.id)) ?? [],

    deleteSelection() {
      const ids = selectedItems().map((item) => item.id);
      if (ids.length === 0) return false;
      timelines.getState().changeTimeline(timelineId, (current) => removeItems(current, ids));
      editor.getState().setSelection([]);
      return true;
    },

    duplicateSelection() {
      const current = timeline();
      const ids = selectedItems().map((item) => item.id);
      if (!current || ids.length === 0) return false;
      const result = duplicateItems(current, ids);
      if (result.limited) workspace.getState().toast('error', TIMELINE_LIMIT_MESSAGE);
      if (result.newIds.length > 0) {
        withAutoEventTracking(() => timelines.getState().changeTimeline(timelineId, () => result.timeline));
        editor.getState().setSelection(result.newIds);
      }
      return true;
    },

    selectAll() {
      const current = timeline();
      if (!current) return false;
      editor.getState().setSelection(current.events.map((item) => item.id));
      return true;
    },

    escape() {
      editor.getState().setSelection([]);
      return true;
    },

    selectedRef() {
      const items = selectedItems();
      return items.length === 1 ? refOf(items[0].id) : null;
    },

    setTool: () => false,
  };
}
