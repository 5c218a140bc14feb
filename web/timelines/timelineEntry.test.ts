import { beforeEach, describe, expect, it, vi } from 'vitest';
import { documentNoticesStore } from '../model/documentNotices';
import { withHeldParts } from '../model/heldParts';
import { MAX_TIME, MAX_TIMELINE_SPAN_MS, MIN_TIMELINE_SPAN_MS } from '../model/limits';
import { newTimelineItem } from '../model/recordFactories';
import type { Timeline } from '../model/registryRecords';
import { runStartup } from '../model/startup';
import { createWorkspaceStore } from '../model/workspaceStore';
import { noPersistence } from '../model/workspaceFixtures';
import { enteringTimelines, readTimeline } from './timelineEntry';
import { syncFixture } from './timelineSyncFixtures';
import { createTimelinesStore } from './timelinesStore';

type Stored = Record<string, unknown>;

const HOUR = 3_600_000;
const item = (id: string, start = 10 * HOUR, patch: Stored = {}) => ({
  id,
  start,
  end: null,
  title: `Wpis ${id}`,
  description: '',
  category: 'Inne',
  color: '#95a5a6',
  imageId: null,
  sourceEventId: `e-${id}`,
  ...patch,
});

function storedTimeline(patch: Stored = {}): Stored {
  return {
    id: 't1',
    caseId: 'c1',
    name: 'Noc',
    categories: [{ name: 'Inne', color: '#95a5a6' }],
    events: [item('a', 10 * HOUR), item('b', 12 * HOUR)],
    view: { start: 0, end: 24 * HOUR },
    createdAt: 1,
    updatedAt: 2,
    ...patch,
  };
}

interface Row {
  name: string;
  stored: unknown;
  items?: string[];
  refused?: boolean;
  notice?: RegExp;
  view?: (view: Timeline['view']) => boolean;
}

const fitsItems = (view: Timeline['view']) => view.start <= 10 * HOUR && view.end >= 12 * HOUR;

const rows: Row[] = [
  { name: 'items stored as an object keyed by id', stored: storedTimeline({ events: { a: item('a', 10 * HOUR), b: item('b', 12 * HOUR) } }), items: ['a', 'b'] },
  { name: 'an item whose title is null', stored: storedTimeline({ events: [item('a'), item('bad', 11 * HOUR, { title: null }), item('b', 12 * HOUR)] }), items: ['a', 'b'], notice: /Oś czasu „Noc”: pominięto 1 element,/ },
  { name: 'an item without a start', stored: storedTimeline({ events: [item('a'), item('bad', Number.NaN), item('b', 12 * HOUR)] }), items: ['a', 'b'], notice: /pominięto 1 element/ },
  { name: 'an item that ends where it starts', stored: storedTimeline({ events: [item('a'), item('bad', 5, { end: 5 }), item('b', 12 * HOUR)] }), items: ['a', 'b'], notice: /pominięto 1 element/ },
  { name: 'entries of the item list that are not items', stored: storedTimeline({ events: [null, 'x', item('a'), item('b', 12 * HOUR)] }), items: ['a', 'b'], notice: /pominięto 2 elementy/ },
  { name: 'a view with bounds that are not numbers', stored: storedTimeline({ view: { start: Number.NaN, end: Number.NaN } }), items: ['a', 'b'], view: fitsItems },
  { name: 'no view at all', stored: storedTimeline({ view: null }), items: ['a', 'b'], view: fitsItems },
  { name: 'a view of ten seconds', stored: storedTimeline({ view: { start: 0, end: 10_000 } }), view: (v) => v.end - v.start === MIN_TIMELINE_SPAN_MS },
  { name: 'a view of three years', stored: storedTimeline({ view: { start: 0, end: 3 * 365 * 24 * HOUR } }), view: (v) => v.end - v.start === MAX_TIMELINE_SPAN_MS },
  { name: 'a view past the latest time', stored: storedTimeline({ view: { start: MAX_TIME - 300_000, end: MAX_TIME + HOUR } }), view: (v) => v.end === MAX_TIME },
  { name: 'categories that are not a list', stored: storedTimeline({ categories: 'Inne' }), items: ['a', 'b'], notice: /kategorie/ },
  { name: 'a name that is not a text', stored: storedTimeline({ name: 7 }), items: ['a', 'b'], notice: /Oś czasu „Oś czasu”: pominięto wartości pól: nazwa/ },
  { name: 'items that are neither a list nor an object', stored: storedTimeline({ events: 'x' }), refused: true, notice: /Oś czasu „Noc” nie daje się odczytać/ },
  { name: 'no case', stored: storedTimeline({ caseId: null }), refused: true },
  { name: 'not an object', stored: [1, 2], refused: true },
];

describe('readTimeline', () => {
  beforeEach(() => documentNoticesStore.setState({ notices: [] }));

  it.each(rows)('$name', (row) => {
    const frozen = structuredClone(row.stored);
    const read = readTimeline(row.stored);
    expect(read.ok).toBe(!row.refused);
    enteringTimelines([row.stored], 'test');
    const texts = documentNoticesStore.getState().notices.map((n) => n.text).join('\n');
    if (row.notice) expect(texts).toMatch(row.notice);
    else expect(texts).toBe('');
    expect(row.stored).toEqual(frozen);
    if (!read.ok) return;
    if (row.items) expect(read.timeline.events.map((i) => i.id)).toEqual(row.items);
    expect(Number.isFinite(read.timeline.view.start) && read.timeline.view.end > read.timeline.view.start).toBe(true);
    if (row.view) expect(row.view(read.timeline.view)).toBe(true);
    const written = withHeldParts(read.timeline, read.held) as unknown as Stored;
    for (const key of Object.keys(read.held.fields)) expect(written[key]).toEqual((row.stored as Stored)[key]);
    const storedItems = Object.values((row.stored as Stored).events as object);
    expect((written.events as unknown[]).length).toBe(storedItems.length);
  });

  it('makes the annotation lists unique and keeps fields it does not know', () => {
    const read = readTimeline(storedTimeline({ events: [item('a', 1, { mentions: ['p', 'p', 'q'], later: 1 })], extra: 'x' }));
    if (!read.ok) throw new Error('refused');
    expect(read.timeline.events[0].mentions).toEqual(['p', 'q']);
    expect((read.timeline.events[0] as unknown as Stored).later).toBe(1);
    expect((read.timeline as unknown as Stored).extra).toBe('x');
  });
});

describe('a timeline that breaks a step of the load', () => {
  beforeEach(() => documentNoticesStore.setState({ notices: [] }));

  it('is named, and the conversion of the other timelines goes on', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const fixture = await syncFixture();
    const legacy = newTimelineItem(5 * HOUR, 'Inne');
    const broken = { ...fixture.t().timelines[fixture.second], events: 5 } as unknown as Timeline;
    const good = { ...fixture.t().timelines[fixture.first], events: [legacy] };
    expect(() =>
      fixture.timelines.setState({ timelines: { ...fixture.t().timelines, [fixture.first]: good, [fixture.second]: broken } }),
    ).not.toThrow();
    expect(fixture.item(fixture.first, legacy.id)?.sourceEventId).toBe(`e-${legacy.id}`);
    expect(fixture.event(`e-${legacy.id}`)).toBeDefined();
    expect(documentNoticesStore.getState().notices.map((n) => [n.id, n.reason])).toEqual([[fixture.second, 'startupStep']]);
    vi.restoreAllMocks();
  });

  it('does not turn the start into the load error', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const timelines = createTimelinesStore({
      persistence: { load: async () => [storedTimeline() as unknown as Timeline], put: async () => {}, remove: async () => {} },
      reportError: () => {},
    });
    timelines.subscribe(() => {
      throw new Error('a listener failed');
    });
    const workspace = createWorkspaceStore(noPersistence);
    await runStartup(
      { workspace, timelines },
      {
        loadBasemaps: async () => undefined,
        migrateMarkersToPlaces: async () => ({ converted: 0, left: 0, canonicalised: 0 }),
        migrateDatedTagsToEvents: async () => ({ created: 0, left: 0 }),
      },
    );
    expect(workspace.getState().loadError).toBeNull();
    expect(timelines.getState().ready).toBe(true);
    vi.restoreAllMocks();
  });
});
