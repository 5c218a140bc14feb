// How the active document reaches an open timeline.
import type { DocumentRoute } from '../model/documentRoutes';
import { getOwn } from '../model/recordHelpers';
import type { WorkspaceStore } from '../model/workspaceStore';
import { timelineCommands } from './timelineCommands';
import type { TimelineEditorStore } from './timelineEditorStore';
import type { TimelinesStore } from './timelinesStore';

export function createTimelineRoute(
  workspace: WorkspaceStore,
  timelines: TimelinesStore,
  editor: TimelineEditorStore,
): DocumentRoute {
  return {
    exists: (id) => getOwn(timelines.getState().timelines, id) !== undefined,
    resetEditor: () => editor.getState().reset(),
    commands: (id) => timelineCommands(workspace, timelines, editor, id),
    subscribe(listener) {
      let seen = timelines.getState().timelines;
      return timelines.subscribe((state) => {
        const previous = seen;
        seen = state.timelines;
        if (previous !== seen) listener((id) => getOwn(previous, id)?.caseId ?? null);
      });
    },
  };
}
