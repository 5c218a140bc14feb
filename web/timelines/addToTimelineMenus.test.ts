import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { activeDocumentStore } from '../model/activeDocumentStore';
import { setDocumentOpener } from '../model/documentOpener';
import { newCase } from '../model/recordFactories';
import { workspaceStore } from '../model/workspaceStore';
import { caseEventsStore, timelineFlushHook } from '../registry/caseEventsStore';
import { WAIT } from '../testDeadline';
import {
  contextMenuStore,
  isSubmenu,
  type ContextMenuAction,
  type ContextMenuItem,
} from '../ui/contextMenu/contextMenuStore';
import { addToTimelineMenuItem, openAddToTimelineMenuBelow, timelineMenuItems } from './addToTimelineMenus';
import { timelineEditorStore } from './timelineEditorStore';
import { addEventToTimeline } from './timelineEventSync';
import { timelinesStore } from './timelinesStore';
import { installCaseEventsStore } from '../registry/caseEventsStore';
import { installPersonsStore } from '../registry/personsStore';
import { installTimelines } from './timelineRegistrations';

installCaseEventsStore();
installPersonsStore();
installTimelines();

const t = () => timelinesStore.getState();
const toasts = () => workspaceStore.getState().toasts;
const lastToast = () => toasts()[toasts().length - 1];
const at = (hour: number) => Date.UTC(2024, 4, 6, hour);

let first = '';
let dated: string[] = [];
let undated = '';

function event(title: string, start: number | null, caseId = 'case'): string {
  return caseEventsStore.getState().createEvent(caseId, { title, start }) as string;
}

function choose(items: readonly ContextMenuItem[], label: string): void {
  const item = items.find((candidate) => 'label' in candidate && candidate.label === label) as ContextMenuAction;
  expect(item).toBeDefined();
  item.run();
}

const mirrored = (timelineId: string) => t().timelines[timelineId].events.map((item) => item.sourceEventId);

beforeEach(async () => {
  workspaceStore.setState({ ready: true, cases: [{ ...newCase('Sprawa'), id: 'case' }], boards: {}, activeBoardId: null, toasts: [] });
  caseEventsStore.setState({ ready: true, events: {} });
  timelinesStore.setState({ ready: true, timelines: {} });
  activeDocumentStore.setState({ doc: null });
  contextMenuStore.getState().closeMenu();
  timelineEditorStore.getState().reset();
  await vi.waitFor(() => expect(timelineFlushHook.run).not.toBeNull(), WAIT);
  first = t().createTimeline('case', 'Pierwsza');
  dated = [event('Rano', at(8)), event('Południe', at(12))];
  undated = event('Kiedyś', null);
});

afterEach(() => {
  vi.useRealTimers();
});

describe('adding from the menu', () => {
  it('sums up three events, one already there and one undated', () => {
    addEventToTimeline(dated[0], first);
    choose(timelineMenuItems([dated[0], dated[1], undated], 'case'), 'Pierwsza');
    expect(lastToast()).toMatchObject({
      kind: 'info',
      text: 'Dodano 1 na oś „Pierwsza”, już były: 1, pominięto (bez daty lub limit): 1.',
    });
    expect(mirrored(first)).toEqual([dated[0], dated[1]]);
  });

  it('leaves out the parts that are zero', () => {
    choose(timelineMenuItems(dated, 'case'), 'Pierwsza');
    expect(lastToast().text).toBe('Dodano 2 na oś „Pierwsza”.');
  });

  it('says one event was added and selects it when its timeline is open', () => {
    activeDocumentStore.getState().openTimeline(first);
    choose(timelineMenuItems([dated[1]], 'case'), 'Pierwsza');
    expect(lastToast()).toMatchObject({ kind: 'info', text: 'Dodano do osi „Pierwsza”.' });
    const [item] = t().timelines[first].events;
    expect(timelineEditorStore.getState().selection).toEqual([item.id]);
  });

  it('shows an event already there with "Pokaż", which opens its timeline with that item selected', () => {
    const stop = setDocumentOpener((ref) => activeDocumentStore.getState().openTimeline(ref.id));
    try {
      const { itemId } = addEventToTimeline(dated[0], first);
      choose(timelineMenuItems([dated[0]], 'case'), 'Pierwsza');
      const toast = lastToast();
      expect(toast.text).toBe('To wydarzenie jest już na osi „Pierwsza”.');
      expect(toast.action?.label).toBe('Pokaż');
      toast.action?.run();
      expect(activeDocumentStore.getState().doc).toEqual({ kind: 'timeline', id: first });
      expect(timelineEditorStore.getState().selection).toEqual([itemId]);
      expect(t().timelines[first].events).toHaveLength(1);
    } finally {
      stop();
    }
  });

  it('"+ Nowa oś czasu" makes "Oś czasu" in the case with the events', () => {
    choose(timelineMenuItems(dated, 'case'), '+ Nowa oś czasu');
    const made = Object.values(t().timelines).find((timeline) => timeline.id !== first);
    expect(made).toMatchObject({ name: 'Oś czasu', caseId: 'case' });
    expect(mirrored(made!.id)).toEqual(dated);
    expect(lastToast().text).toBe('Dodano 2 na oś „Oś czasu”.');
  });

  it('lists only the case\'s timelines, oldest first, then the new one', () => {
    vi.useFakeTimers({ now: Date.now() + 60000, toFake: ['Date'] });
    t().createTimeline('case', 'Druga');
    t().createTimeline('other', 'Obca');
    const labels = timelineMenuItems(dated, 'case').map((item) => ('label' in item ? item.label : '-'));
    expect(labels).toEqual(['Pierwsza', 'Druga', '+ Nowa oś czasu']);
  });
});

describe('the menu item', () => {
  it.each([
    ['an undated event', () => [undated]],
    ['an event that is gone', () => ['gone']],
  ])('is disabled for %s, with the hint in place of keys', (_label, ids) => {
    expect(addToTimelineMenuItem(ids(), 'case')).toMatchObject({
      label: 'Dodaj na oś czasu…',
      keys: 'najpierw ustaw datę wydarzenia',
      disabled: true,
    });
  });

  it('opens the timelines for one dated event', () => {
    const item = addToTimelineMenuItem([dated[0]], 'case');
    expect(item).toMatchObject({ label: 'Dodaj na oś czasu…' });
    expect(isSubmenu(item) && item.submenu.map((entry) => ('label' in entry ? entry.label : '-'))).toEqual([
      'Pierwsza',
      '+ Nowa oś czasu',
    ]);
  });

  it('opens for several events, undated ones included, and counts those as skipped', () => {
    const item = addToTimelineMenuItem([undated, dated[0]], 'case');
    expect(item).toMatchObject({ label: 'Dodaj zaznaczone na oś… (2)' });
    expect(isSubmenu(item)).toBe(true);
    if (isSubmenu(item)) choose(item.submenu, 'Pierwsza');
    expect(lastToast().text).toBe('Dodano 1 na oś „Pierwsza”, pominięto (bez daty lub limit): 1.');
  });
});

describe('opening the menu', () => {
  const button = { getBoundingClientRect: () => ({ left: 40, right: 140, top: 100, bottom: 124 }) } as unknown as Element;

  it('opens 2 px below the element, at its left edge', () => {
    openAddToTimelineMenuBelow(button, dated, 'case');
    const menu = contextMenuStore.getState().menu;
    expect(menu).toMatchObject({ x: 40, y: 126 });
    expect(menu?.items).toHaveLength(2);
  });

  it('opened for one event, as an event\'s button does, puts that event on the chosen timeline', () => {
    openAddToTimelineMenuBelow(button, [dated[0]], 'case');
    const menu = contextMenuStore.getState().menu;
    expect(menu).toMatchObject({ x: 40, y: 126 });
    choose(menu!.items, 'Pierwsza');
    expect(mirrored(first)).toEqual([dated[0]]);
  });
});
