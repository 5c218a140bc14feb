// The timelines join the page through the seams below them when the page is
// composed: the start-up load and flushes, the document stores and route, the
// activity names, mention renames, jumps to items, the case-event
// synchronisation and the time labels of map items linked to timeline items.
import { setShapeTimeLabelsHook } from '../maps/mapLayerHooks';
import { setActivityNameResolver } from '../model/activityNames';
import { registerDataStore } from '../model/dataStores';
import { registerDocStore } from '../model/docStores';
import { registerDocumentRoute } from '../model/documentRoutes';
import { getOwn } from '../model/recordHelpers';
import { registerStartupLoad } from '../model/startup';
import { workspaceStore } from '../model/workspaceStore';
import { setEndpointJump } from '../registry/fields/jumpToEndpoint';
import { registerMentionRewriter } from '../registry/mentions/mentionRewrite';
import { jumpToTimelineItem } from './jumpToTimelineItem';
import { timelineEditorStore } from './timelineEditorStore';
import { installTimelineEventSync } from './timelineEventSync';
import { timelineMentionRewriter } from './timelineMentions';
import { createTimelineRoute } from './timelineRoute';
import { timelinesStore } from './timelinesStore';
import { useShapeTimeLabels } from './useMapLinks';

/** Hands the timelines to the page; the application composes it before the start-up load. */
export function installTimelines(): () => void {
  const uninstallers = [
    registerStartupLoad('timelines', timelinesStore),
    registerDataStore('timelines', { flush: () => timelinesStore.getState().flush() }),
    registerDocStore('timelines', timelinesStore),
    registerDocStore('timelineEditor', timelineEditorStore),
    registerDocumentRoute('timeline', createTimelineRoute(workspaceStore, timelinesStore, timelineEditorStore)),
    setActivityNameResolver('timeline', (id) => getOwn(timelinesStore.getState().timelines, id)?.name),
    registerMentionRewriter('timelines', timelineMentionRewriter(timelinesStore)),
    setEndpointJump('timelineEvent', (endpoint) => jumpToTimelineItem(timelinesStore, timelineEditorStore, endpoint)),
    setShapeTimeLabelsHook(useShapeTimeLabels),
  ];
  // The synchronisation with the case events stays for the page's life: it installs once.
  installTimelineEventSync();
  return () => uninstallers.forEach((uninstall) => uninstall());
}
