// Setting the range a timeline window shows, one recorded step per change.
import type { TimeRange, TimelineWindowElement } from '../model/boardRecords';
import { patchElement } from '../model/boardOps';
import { getOwn } from '../model/recordHelpers';
import { workspaceStore } from '../model/workspaceStore';
import { zoomTimelineAt } from '../timelines/timelineViewOps';
import type { ThemeId } from '../ui/themes';
import { windowContentRect } from '../ui/windowFrames';

export function setTimelineWindowRange(id: string, range: TimeRange): void {
  const { boards, activeBoardId, changeBoard } = workspaceStore.getState();
  const board = getOwn(boards, activeBoardId);
  if (!board) return;
  changeBoard((current) => patchElement(current, id, { range }), { boardId: board.id, record: true });
}

/** One zoom step in (positive steps) or out about the middle of the window's content. */
export function zoomedWindowRange(el: TimelineWindowElement, themeId: ThemeId, step: 1 | -1): TimeRange {
  const { width } = windowContentRect(el, themeId);
  return zoomTimelineAt(el.range, width, width / 2, -step);
}
