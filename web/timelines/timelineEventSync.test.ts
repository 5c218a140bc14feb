import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { activityLogStore } from '../model/activityLog';
import { newEventCard, newRecording } from '../model/elementFactories';
import { newCaseEvent } from '../model/recordFactories';
import type { Board } from '../model/boardRecords';
import { newBoard } from '../model/recordFactories';
import { MAX_EVENTS_PER_CASE } from '../model/limits';
import type { CaseEvent } from '../model/registryRecords';
import { EVENT_LIMIT_MESSAGE, NEW_EVENT_TITLE, nearestMinute } from './addToTimeline';
import { removedFromTimelinesMessage } from './eventMirrors';
import { LEGACY_LIMIT_MESSAGE } from './legacyItems';
import { timelineCommands } from './timelineCommands';
import { createTimelineEditorStore } from './timelineEditorStore';
import { appendItems, removeItems, shiftItems, TIMELINE_LIMIT_MESSAGE } from './timelineItemOps';
import { EVENT_KEPT_MESSAGE } from './undoEventListener';
import { legacyItem, syncFixture, type SyncFixture } from './timelineSyncFixtures';
import { installActivityLogStore } from '../model/activityLog';

installActivityLogStore();

const at = (h: number, m: number, s = 0) => new Date(2026, 5, 1, h, m, s).getTime();
const HALF_HOUR = 30 * 60000;
const labels = () => activityLogStore.getState().entries.map((entry) => entry.label);

function dated(id: string, start: number | null, extra: Partial<CaseEvent> = {}): CaseEvent {
  return { ...newCaseEvent('case', { title: `Zdarzenie ${id}`, start, ...extra }), id };
}

/** Puts the event on the timeline as the menus do; the item's id. */
function put(f: SyncFixture, eventId: string, timelineId: string): string {
  const result = f.sync.addEventToTimeline(eventId, timelineId);
  expect(result.status).toBe('added');
  return result.itemId as string;
}

function boardShowing(f: SyncFixture, element: Board['elements'][number]): void {
  const board = { ...newBoard('case', 'Tablica'), elements: [element] };
  f.workspace.setState({ boards: { [board.id]: board } });
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] });
  vi.setSystemTime(at(15, 0));
  activityLogStore.getState().clear();
});
afterEach(() => vi.useRealTimers());

describe('creating an event on a timeline', () => {
  it.each([
    [at(14, 7, 40), at(14, 8)],
    [at(14, 7, 30), at(14, 8)],
    [at(14, 7, 29) + 999, at(14, 7)],
    [-90000, -60000],
  ])('takes %i to the nearest minute, half up', (time, minute) => {
    expect(nearestMinute(time)).toBe(minute);
  });

  it('makes "Nowe wydarzenie" and its item; undo removes both, redo brings the same event back', async () => {
    const f = await syncFixture();
    const itemId = f.sync.createEventOnTimeline(f.first, at(14, 7, 40)) as string;
    const item = f.item(f.first, itemId);
    const eventId = item?.sourceEventId as string;
    expect(f.event(eventId)).toMatchObject({ title: NEW_EVENT_TITLE, start: at(14, 8), end: null, caseId: 'case' });
    expect(item).toMatchObject({ title: NEW_EVENT_TITLE, start: at(14, 8), end: null, category: 'Telefon' });

    f.t().undo(f.first);
    expect(f.items(f.first)).toEqual([]);
    expect(f.event(eventId)).toBeUndefined();
    expect(f.toasts()).toEqual([]);

    f.t().redo(f.first);
    expect(f.items(f.first).map((i) => i.sourceEventId)).toEqual([eventId]);
    expect(f.event(eventId)?.title).toBe(NEW_EVENT_TITLE);
    expect(labels()).not.toContain('Usunięto wydarzenie „Nowe wydarzenie”');
  });

  it('keeps an event whose notes were filled in, and says so', async () => {
    const f = await syncFixture();
    const itemId = f.sync.createEventOnTimeline(f.first, at(14, 7)) as string;
    const eventId = f.item(f.first, itemId)?.sourceEventId as string;
    f.e().updateEvent(eventId, { notes: 'Świadek widział auto.' });
    f.t().undo(f.first);
    expect(f.items(f.first)).toEqual([]);
    expect(f.event(eventId)?.notes).toBe('Świadek widział auto.');
    expect(f.toasts()).toEqual([EVENT_KEPT_MESSAGE]);
  });

  it('keeps the event quietly when another timeline mirrors it', async () => {
    const f = await syncFixture();
    const itemId = f.sync.createEventOnTimeline(f.first, at(14, 7)) as string;
    const eventId = f.item(f.first, itemId)?.sourceEventId as string;
    put(f, eventId, f.second);
    f.t().undo(f.first);
    expect(f.items(f.first)).toEqual([]);
    expect(f.event(eventId)).toBeDefined();
    expect(f.toasts()).toEqual([]);
  });

  it.each([
    ['an event card', (eventId: string) => newEventCard({ x: 0, y: 0 }, eventId)],
    ['a recording tied to it', (eventId: string) => ({ ...newRecording({ x: 0, y: 0 }, { title: 'Nagranie', url: 'https://example.com/a' }), eventId })],
  ])('keeps the event quietly while %s on a board shows it', async (_name, card) => {
    const f = await syncFixture();
    const itemId = f.sync.createEventOnTimeline(f.first, at(14, 7)) as string;
    const eventId = f.item(f.first, itemId)?.sourceEventId as string;
    boardShowing(f, card(eventId));
    f.t().undo(f.first);
    expect(f.items(f.first)).toEqual([]);
    expect(f.event(eventId)).toBeDefined();
    expect(f.toasts()).toEqual([]);
  });

  it('refuses on a full timeline and in a full case', async () => {
    const full = await syncFixture({ legacyItems: [] });
    full.t().changeTimeline(full.first, (tl) => ({ ...tl, events: Array.from({ length: 5000 }, (_, i) => legacyItem(`x${i}`, i, { sourceEventId: 'shared' })) }), { record: false });
    expect(full.sync.createEventOnTimeline(full.first, at(14, 0))).toBeNull();
    expect(full.toasts()).toEqual([TIMELINE_LIMIT_MESSAGE]);

    const events = Array.from({ length: MAX_EVENTS_PER_CASE }, (_, i) => dated(`ev${i}`, null));
    const crowded = await syncFixture({ events });
    expect(crowded.sync.createEventOnTimeline(crowded.first, at(14, 0))).toBeNull();
    expect(crowded.toasts()).toEqual([EVENT_LIMIT_MESSAGE]);
    expect(crowded.items(crowded.first)).toEqual([]);
  });
});

describe('adding existing events', () => {
  it('answers gone, duplicate, nodate before full, and added', async () => {
    const f = await syncFixture({ events: [dated('a', at(10, 0)), dated('u', null)] });
    expect(f.sync.addEventToTimeline('none', f.first).status).toBe('gone');
    const itemId = put(f, 'a', f.first);
    expect(f.sync.addEventToTimeline('a', f.first)).toEqual({ status: 'duplicate', itemId });
    f.t().changeTimeline(f.second, (tl) => ({ ...tl, events: Array.from({ length: 5000 }, (_, i) => legacyItem(`x${i}`, i, { sourceEventId: 'a' })) }), { record: false });
    expect(f.sync.addEventToTimeline('u', f.second).status).toBe('nodate');
    f.t().changeTimeline(f.second, (tl) => ({ ...tl, events: tl.events.map((i) => ({ ...i, sourceEventId: 'zz' })) }), { record: false });
    expect(f.sync.addEventToTimeline('a', f.second).status).toBe('full');
    expect(f.sync.addEventsToTimeline(['a', 'u', 'none'], f.first)).toEqual({ added: 0, duplicates: 1, skipped: 2 });
  });
});

describe('the two-way mirror', () => {
  it('moves the event with a mirrored item, and one undo moves both back, with one activity entry', async () => {
    const f = await syncFixture({ events: [dated('a', at(10, 0), { end: at(11, 0) })] });
    const mine = put(f, 'a', f.first);
    const theirs = put(f, 'a', f.second);
    activityLogStore.getState().clear();

    f.t().changeTimeline(f.first, (tl) => shiftItems(tl, [mine], HALF_HOUR));
    expect(f.event('a')).toMatchObject({ start: at(10, 30), end: at(11, 30) });
    expect(f.item(f.second, theirs)).toMatchObject({ start: at(10, 30), end: at(11, 30) });
    expect(labels()).toEqual(['Przesunięto 1 wydarzenie']);

    f.t().undo(f.first);
    expect(f.event('a')).toMatchObject({ start: at(10, 0), end: at(11, 0) });
    expect(f.item(f.first, mine)?.start).toBe(at(10, 0));
    expect(f.item(f.second, theirs)?.start).toBe(at(10, 0));
    expect(labels()).toEqual(['Przesunięto 1 wydarzenie']);
  });

  it('does not let undo in another timeline revert an event changed elsewhere', async () => {
    const f = await syncFixture({ events: [dated('a', at(10, 0))] });
    const mine = put(f, 'a', f.first);
    const theirs = put(f, 'a', f.second);
    f.t().changeTimeline(f.second, (tl) => appendItems(tl, []));
    f.t().changeTimeline(f.first, (tl) => shiftItems(tl, [mine], HALF_HOUR));
    f.t().undo(f.second);
    expect(f.item(f.second, theirs)?.start).toBe(at(10, 30));
    expect(f.event('a')?.start).toBe(at(10, 30));
  });

  it('shows the event: its title or "Wydarzenie", and an undated event leaves items at their own start', async () => {
    const f = await syncFixture({ events: [dated('a', at(10, 0), { end: at(12, 0) })] });
    const mine = put(f, 'a', f.first);
    f.e().updateEvent('a', { title: '  ', description: 'Opis' });
    expect(f.item(f.first, mine)).toMatchObject({ title: 'Wydarzenie', description: 'Opis' });
    f.e().updateEvent('a', { start: null });
    expect(f.item(f.first, mine)).toMatchObject({ start: at(10, 0), end: null });
  });

  it('takes the items of a deleted event off every timeline and out of every undo step', async () => {
    const f = await syncFixture({ events: [dated('a', at(10, 0)), dated('b', at(12, 0))] });
    put(f, 'a', f.first);
    put(f, 'b', f.first);
    put(f, 'a', f.second);
    f.t().changeTimeline(f.second, (tl) => appendItems(tl, [legacyItem('copy', at(10, 0), { sourceEventId: 'a' })]));
    expect(f.items(f.first)).toHaveLength(2);
    expect(f.items(f.second)).toHaveLength(2);

    f.e().deleteEvent('a');
    expect(f.toasts()).toEqual([removedFromTimelinesMessage(3)]);
    expect(f.toasts()).toEqual(['Wydarzenie usunięte — zdjęto je z osi czasu (3).']);
    expect(f.items(f.first).map((i) => i.sourceEventId)).toEqual(['b']);
    expect(f.items(f.second)).toEqual([]);
    for (const id of [f.first, f.second]) {
      while (f.t().canUndo(id)) {
        f.t().undo(id);
        expect(f.items(id).some((i) => i.sourceEventId === 'a')).toBe(false);
      }
    }
    expect(f.event('a')).toBeUndefined();
    await f.e().flush();
    expect(f.eventRows.rows.has('a')).toBe(false);
    expect([...f.timelineRows.rows.values()].flatMap((tl) => tl.events).some((i) => i.sourceEventId === 'a')).toBe(false);
  });
});

describe('legacy items', () => {
  it('become events "e-<item id>" with their note, first place and persons, in one activity entry', async () => {
    vi.setSystemTime(at(16, 0));
    const items = [
      legacyItem('one', at(9, 0), { title: 'Spotkanie', description: 'Opis', end: at(10, 0), note: 'Notatka', places: ['p1', 'p2'], mentions: ['o1', 'o2', 'o1'], imageId: 'img' }),
      legacyItem('two', at(11, 0)),
      legacyItem('three', at(12, 0)),
    ];
    const f = await syncFixture({ legacyItems: items });
    expect(f.items(f.first).map((i) => i.sourceEventId)).toEqual(['e-one', 'e-two', 'e-three']);
    expect(f.event('e-one')).toMatchObject({
      caseId: 'case',
      title: 'Spotkanie',
      start: at(9, 0),
      end: at(10, 0),
      description: 'Opis',
      notes: 'Notatka',
      placeId: 'p1',
      personIds: ['o1', 'o2'],
      photoImageId: 'img',
    });
    expect(labels()).toEqual(['Przeniesiono 3 wydarzenia osi do wydarzeń quovr']);
    expect(f.t().canUndo(f.first)).toBe(false);
  });

  it('only link to an event "e-<item id>" that exists, taking its fields and leaving it as it is', async () => {
    const existing = dated('e-one', at(8, 0), { title: 'Zgłoszenie', description: 'Z bazy', notes: 'N' });
    const f = await syncFixture({
      events: [existing],
      legacyItems: [legacyItem('one', at(9, 0), { title: 'Inny tytuł', description: 'Inny opis' })],
    });
    expect(f.event('e-one')).toBe(f.e().events['e-one']);
    expect(f.event('e-one')).toMatchObject({ title: 'Zgłoszenie', start: at(8, 0), description: 'Z bazy', notes: 'N' });
    expect(f.items(f.first)[0]).toMatchObject({ sourceEventId: 'e-one', title: 'Zgłoszenie', start: at(8, 0), description: 'Z bazy' });
  });

  it('bring back a missing event from the item unless it was deleted on this page', async () => {
    const f = await syncFixture({ legacyItems: [legacyItem('one', at(9, 0), { sourceEventId: 'lost', title: 'Zgubione' })] });
    expect(f.event('lost')).toMatchObject({ title: 'Zgubione', start: at(9, 0) });
    f.e().deleteEvent('lost');
    f.t().changeTimeline(f.second, (tl) => appendItems(tl, [legacyItem('two', at(9, 0), { sourceEventId: 'lost' })]), { record: false });
    f.sync.convertLegacyTimelineItems(true);
    expect(f.event('lost')).toBeUndefined();
  });

  it('say once per page when the case has no room left', async () => {
    const events = Array.from({ length: MAX_EVENTS_PER_CASE }, (_, i) => dated(`ev${i}`, null));
    const f = await syncFixture({ events, legacyItems: [legacyItem('one', at(9, 0))] });
    expect(f.items(f.first)[0].sourceEventId).toBeUndefined();
    f.sync.convertLegacyTimelineItems(true);
    expect(f.toasts()).toEqual([LEGACY_LIMIT_MESSAGE]);
  });

  it('join the events in one change of the store, up to the room the case has left', async () => {
    const events = Array.from({ length: MAX_EVENTS_PER_CASE - 3 }, (_, i) => dated(`ev${i}`, null));
    const f = await syncFixture({ events });
    let changes = 0;
    const stop = f.events.subscribe(() => (changes += 1));
    const items = ['one', 'two', 'three', 'four', 'five'].map((id, i) => legacyItem(id, at(9 + i, 0)));
    f.t().changeTimeline(f.second, (tl) => appendItems(tl, items), { record: false });
    stop();
    expect(changes).toBe(1);
    expect(f.items(f.second).map((i) => i.sourceEventId)).toEqual(['e-one', 'e-two', 'e-three', undefined, undefined]);
    expect(Object.keys(f.e().events)).toHaveLength(MAX_EVENTS_PER_CASE);
    expect(f.toasts()).toEqual([LEGACY_LIMIT_MESSAGE]);
  });

  it('made by duplication get events of their own that undo deletes, logging nothing', async () => {
    const f = await syncFixture({ events: [dated('a', at(10, 0)), dated('b', at(11, 0))] });
    const ids = [put(f, 'a', f.first), put(f, 'b', f.first)];
    activityLogStore.getState().clear();
    const editor = createTimelineEditorStore();
    const commands = timelineCommands(f.workspace, f.timelines, editor, f.first, f.sync.withAutoEventTracking);
    editor.getState().setSelection(ids);
    commands.duplicateSelection();
    const copies = editor.getState().selection;
    expect(f.items(f.first).slice(2).map((i) => i.sourceEventId)).toEqual(copies.map((id) => `e-${id}`));
    expect(f.event(`e-${copies[0]}`)).toMatchObject({ title: 'Zdarzenie a', start: at(10, 15) });
    expect(labels()).toEqual(['Dodano 2 wydarzenia']);

    activityLogStore.getState().clear();
    commands.undo();
    expect(f.items(f.first).map((i) => i.id)).toEqual(ids);
    for (const copy of copies) expect(f.event(`e-${copy}`)).toBeUndefined();
    expect(f.event('a')).toBeDefined();
    expect(labels()).toEqual([]);
    expect(f.toasts()).toEqual([]);
    commands.redo();
    for (const copy of copies) expect(f.event(`e-${copy}`)).toBeDefined();
  });
});

describe('a random sequence of edits over two timelines', () => {
  it('keeps every item equal to its event and comes to rest after every step', async () => {
    let seed = 20261214;
    const random = (n: number) => {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      return seed % n;
    };
    const f = await syncFixture();
    const timelineIds = [f.first, f.second];
    let notifications = 0;
    f.timelines.subscribe(() => (notifications += 1));
    f.events.subscribe(() => (notifications += 1));
    const editors = timelineIds.map(() => createTimelineEditorStore());
    const commands = timelineIds.map((id, i) => timelineCommands(f.workspace, f.timelines, editors[i], id, f.sync.withAutoEventTracking));
    const pickItem = (id: string) => {
      const items = f.items(id);
      return items.length === 0 ? undefined : items[random(items.length)];
    };
    const eventIds = () => Object.keys(f.e().events);

    const steps: Array<(tl: number) => void> = [
      (tl) => f.sync.createEventOnTimeline(timelineIds[tl], at(8, 0) + random(600) * 60000),
      (tl) => {
        const item = pickItem(timelineIds[tl]);
        if (item) f.t().changeTimeline(timelineIds[tl], (t) => shiftItems(t, [item.id], (random(7) - 3) * HALF_HOUR));
      },
      () => {
        const ids = eventIds();
        if (ids.length > 0) f.e().updateEvent(ids[random(ids.length)], { title: `T${random(100)}`, description: `D${random(5)}` });
      },
      (tl) => {
        const ids = eventIds();
        if (ids.length > 0) f.sync.addEventToTimeline(ids[random(ids.length)], timelineIds[tl]);
      },
      () => {
        const ids = eventIds();
        if (ids.length > 0 && random(3) === 0) f.e().deleteEvent(ids[random(ids.length)]);
      },
      (tl) => {
        const item = pickItem(timelineIds[tl]);
        if (!item) return;
        editors[tl].getState().setSelection([item.id]);
        commands[tl].duplicateSelection();
      },
      (tl) => {
        const item = pickItem(timelineIds[tl]);
        if (item) f.t().changeTimeline(timelineIds[tl], (t) => removeItems(t, [item.id]));
      },
      (tl) => f.t().undo(timelineIds[tl]),
      (tl) => f.t().redo(timelineIds[tl]),
      () => {
        const ids = eventIds();
        if (ids.length > 0) f.e().updateEvent(ids[random(ids.length)], { start: random(4) === 0 ? null : at(9, 0) + random(300) * 60000 });
      },
    ];

    let checked = 0;
    for (let step = 0; step < 400; step += 1) {
      const tl = random(2);
      const before = notifications;
      steps[random(steps.length)](tl);
      // Bounded: a loop between the mirrors would notify without end (or overflow the stack).
      expect(notifications - before).toBeLessThan(60);
      for (const id of timelineIds) {
        for (const item of f.items(id)) {
          const event = item.sourceEventId === undefined ? undefined : f.event(item.sourceEventId);
          if (!event) continue;
          checked += 1;
          const fields = { title: event.title.trim() || 'Wydarzenie', start: event.start ?? item.start, end: event.start === null ? null : event.end, description: event.description };
          expect({ title: item.title, start: item.start, end: item.end, description: item.description }).toEqual(fields);
        }
      }
    }
    // The sequence did what it is meant to: mirrored items on both timelines, events deleted and restored.
    expect(checked).toBeGreaterThan(500);
    expect(Object.keys(f.e().events).length).toBeGreaterThan(0);
  });
});
