// Putting a timeline window on the active board, centred on a point or on
// the centre of what the toolbox and the properties panel leave visible.
import type { Point, TimeRange } from '../model/boardRecords';
import { caseTimeline } from '../model/boardTree';
import { currentTimelines } from '../model/docStores';
import { newTimelineWindow } from '../model/elementFactories';
import { getOwn } from '../model/recordHelpers';
import type { Timeline } from '../model/registryRecords';
import { workspaceStore } from '../model/workspaceStore';
import { fitTimelineView } from '../timelines/timelineViewOps';
import { insertSelectedWindow, visibleBoardCentre } from './mapWindowInsert';

/** The range a new window shows: fitted to the items, or the timeline's own view without any. */
export function newWindowRange(timeline: Timeline): TimeRange {
  return fitTimelineView(timeline.events) ?? timeline.view;
}

/**
 * Puts the timeline on the active board as a 560 × 220 window centred on the
 * point. False when there is no board, no such timeline of the board's case
 * or no point.
 */
export function addTimelineWindow(timelineId: string, point?: Point | null): boolean {
  const { boards, activeBoardId } = workspaceStore.getState();
  const board = getOwn(boards, activeBoardId);
  if (!board) return false;
  const timeline = caseTimeline(currentTimelines(), timelineId, board.caseId);
  const at = point ?? visibleBoardCentre();
  if (timeline === undefined || at === null) return false;
  const made = newTimelineWindow(at, timeline.id, newWindowRange(timeline));
  insertSelectedWindow({ ...made, x: at.x - made.width / 2, y: at.y - made.height / 2 });
  return true;
}
