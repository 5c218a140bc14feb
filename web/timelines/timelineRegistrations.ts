// The timelines join the page through the seams below them when the page is
// composed: the start-up load and flushes, the document stores and route, the
// activity names, mention renames, jumps to items, the case-event
// synchronisation, the add-to-timeline menu of events, the events drawer's
// chronicle export, the time labels of map items linked to timeline items
// and what the map's person routes and time filter read.
import { setShapeTimeLabelsHook } from '../maps/mapLayerSeams';
import { setRouteSources } from '../maps/routeSources';
import { setActivityNameResolver } from '../model/activityNames';
import { registerDataStore } from '../model/dataStores';
import { registerDocStore } from '../model/docStores';
import { registerDocumentRoute } from '../model/documentRoutes';
import { getOwn } from '../model/recordHelpers';
import { registerStartupLoad } from '../model/startup';
import { workspaceStore } from '../model/workspaceStore';
import { useCaseEvents } from '../registry/caseEventsStore';
import { setAddToTimelineMenu, setChronicleExport } from '../registry/events/eventTimelineActions';
import { setEndpointJump } from '../registry/fields/jumpToEndpoint';
import { registerMentionRewriter } from '../registry/mentions/mentionRewrite';
import { usePersons } from '../registry/personsStore';
import { openAddToTimelineMenuBelow } from './addToTimelineMenus';
import { jumpToTimelineItem } from './jumpToTimelineItem';
import { openCaseChronicleExport } from './openChronicleExport';
import { timelineEditorStore } from './timelineEditorStore';
import { installTimelineEventSync } from './timelineEventSync';
import { timelineMentionRewriter } from './timelineMentions';
import { createTimelineRoute } from './timelineRoute';
import { timelinesStore } from './timelinesStore';
import { useShapeTimeLabels, useShapeTimes } from './useMapLinks';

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
    setAddToTimelineMenu((button, eventId, caseId) => openAddToTimelineMenuBelow(button, [eventId], caseId)),
    setChronicleExport(openCaseChronicleExport),
    setRouteSources({
      useEvents: () => useCaseEvents((state) => state.events),
      usePersons: () => usePersons((state) => state.persons),
      useShapeTimes,
    }),
  ];
  setShapeTimeLabelsHook(useShapeTimeLabels);
  uninstallers.push(() => setShapeTimeLabelsHook(null));
  // The synchronisation with the case events stays for the page's life: it installs once.
  installTimelineEventSync();
  return () => uninstallers.forEach((uninstall) => uninstall());
}
