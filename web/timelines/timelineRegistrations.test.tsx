// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { activeDocumentStore } from '../model/activeDocumentStore';
import { activityNameResolvers } from '../model/activityNames';
import { getDocStore } from '../model/docStores';
import { setDocumentOpener } from '../model/documentOpener';
import { newCase } from '../model/recordFactories';
import type { TimelineItem } from '../model/registryRecords';
import { workspaceStore } from '../model/workspaceStore';
import { caseEventsStore, timelineFlushHook } from '../registry/caseEventsStore';
import { jumpToEndpoint } from '../registry/fields/jumpToEndpoint';
import { linksStore } from '../registry/links/linksStore';
import { propagateRename } from '../registry/mentions/mentionRenames';
import { personsStore } from '../registry/personsStore';
import { timelineActions } from '../shell/cases/caseDocActions';
import { TopBar } from '../shell/TopBar';
import { WAIT } from '../testDeadline';
import { timelineEditorStore } from './timelineEditorStore';
import { createEventOnTimeline } from './timelineEventSync';
import { patchItem, shiftItems } from './timelineItemOps';
import { timelinesStore } from './timelinesStore';
import { installCaseEventsStore } from '../registry/caseEventsStore';
import { installLinksStore } from '../registry/links/linksStore';
import { installPersonsStore } from '../registry/personsStore';
import { installTimelines } from './timelineRegistrations';

installCaseEventsStore();
installLinksStore();
installPersonsStore();
installTimelines();

const HOUR = 3600000;
const t = () => timelinesStore.getState();
let timelineId = '';

function itemOf(id: string): TimelineItem | undefined {
  return t().timelines[timelineId]?.events.find((item) => item.id === id);
}

beforeEach(async () => {
  workspaceStore.setState({ ready: true, cases: [{ ...newCase('Sprawa'), id: 'case' }], boards: {}, activeBoardId: null, toasts: [] });
  caseEventsStore.setState({ ready: true, events: {} });
  timelinesStore.setState({ ready: true, timelines: {} });
  linksStore.setState({ ready: true, links: {} });
  activeDocumentStore.setState({ doc: null });
  timelineEditorStore.getState().reset();
  // The synchronisation installs itself on the turn after the module loads.
  await vi.waitFor(() => expect(timelineFlushHook.run).not.toBeNull(), WAIT);
  timelineId = t().createTimeline('case');
});
afterEach(cleanup);

describe('the timelines registered with the page', () => {
  it('offer their store, actions, route and names to the folders below', () => {
    expect(getDocStore('timelines')).toBe(timelinesStore);
    expect(getDocStore('timelineEditor')).toBe(timelineEditorStore);
    expect(Object.keys(timelineActions()).sort()).toEqual(['createTimeline', 'deleteTimeline', 'removeCaseTimelines', 'renameTimeline']);
    expect(activityNameResolvers.timeline(timelineId)).toBe('Oś czasu');
    activeDocumentStore.getState().openTimeline(timelineId);
    expect(activeDocumentStore.getState().doc).toEqual({ kind: 'timeline', id: timelineId });
  });

  it('jump to a range item: its timeline opens with the item selected, its middle centred, the span kept', () => {
    const stop = setDocumentOpener((ref) => activeDocumentStore.getState().openTimeline(ref.id));
    const itemId = createEventOnTimeline(timelineId, 10 * HOUR) as string;
    t().changeTimeline(timelineId, (tl) => patchItem(tl, itemId, { end: 12 * HOUR }));
    t().setTimelineView(timelineId, { start: 0, end: 6 * HOUR });
    const endpoint = { type: 'timelineEvent' as const, docId: timelineId, itemId };

    expect(jumpToEndpoint({ ...endpoint, itemId: 'none' })).toBe(false);
    expect(activeDocumentStore.getState().doc).toBeNull();
    expect(jumpToEndpoint(endpoint)).toBe(true);
    expect(activeDocumentStore.getState().doc).toEqual({ kind: 'timeline', id: timelineId });
    expect(timelineEditorStore.getState().selection).toEqual([itemId]);
    expect(t().timelines[timelineId].view).toEqual({ start: 8 * HOUR, end: 14 * HOUR });
    stop();
  });

  it('Delete on an open timeline removes the items with their links', () => {
    const a = createEventOnTimeline(timelineId, 10 * HOUR) as string;
    const b = createEventOnTimeline(timelineId, 11 * HOUR) as string;
    const link = linksStore.getState().addLink(
      { type: 'timelineEvent', docId: timelineId, itemId: a },
      { type: 'timelineEvent', docId: timelineId, itemId: b },
    );
    expect(link).not.toBeNull();
    activeDocumentStore.getState().openTimeline(timelineId);
    timelineEditorStore.getState().setSelection([a]);
    expect(activeDocumentStore.getState().deleteSelection()).toBe(true);
    expect(itemOf(a)).toBeUndefined();
    expect(linksStore.getState().links).toEqual({});
  });

  it('a rename reaches an item and its undo steps: undoing a move brings it back under the new name', () => {
    const jan = personsStore.getState().createPerson({ firstName: 'Jan' });
    const itemId = createEventOnTimeline(timelineId, 10 * HOUR) as string;
    t().changeTimeline(timelineId, (tl) =>
      patchItem(tl, itemId, { title: 'Spotkanie z @Jan', note: 'Dzwonił @Jan', mentions: [jan] }),
    );
    t().changeTimeline(timelineId, (tl) => shiftItems(tl, [itemId], HOUR));
    propagateRename('person', jan, 'Jan', 'Janusz');
    expect(itemOf(itemId)).toMatchObject({ title: 'Spotkanie z @Janusz', start: 11 * HOUR });

    t().undo(timelineId);
    expect(itemOf(itemId)).toMatchObject({ title: 'Spotkanie z @Janusz', note: 'Dzwonił @Janusz', start: 10 * HOUR });
    const eventId = itemOf(itemId)?.sourceEventId as string;
    expect(caseEventsStore.getState().events[eventId]).toMatchObject({ title: 'Spotkanie z @Janusz', start: 10 * HOUR });
    personsStore.setState({ persons: {} });
  });

  it('the top bar\'s "Cofnij" and "Ponów" follow the open timeline\'s history', () => {
    activeDocumentStore.getState().openTimeline(timelineId);
    render(<TopBar />);
    const disabled = (name: string) => (screen.getByRole('button', { name }) as HTMLButtonElement).disabled;
    expect(disabled('Cofnij')).toBe(true);
    act(() => void createEventOnTimeline(timelineId, 10 * HOUR));
    expect(disabled('Cofnij')).toBe(false);
    fireEvent.click(screen.getByRole('button', { name: 'Cofnij' }));
    expect(t().timelines[timelineId].events).toEqual([]);
    expect(disabled('Cofnij')).toBe(true);
    expect(disabled('Ponów')).toBe(false);
  });
});
