// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { activeDocumentStore } from '../model/activeDocumentStore';
import { newCase, newTimelineItem } from '../model/recordFactories';
import type { Timeline, TimelineItem } from '../model/registryRecords';
import { workspaceStore } from '../model/workspaceStore';
import { caseEventsStore, timelineFlushHook } from '../registry/caseEventsStore';
import { linksStore } from '../registry/links/linksStore';
import { personsStore } from '../registry/personsStore';
import { placesStore } from '../registry/placesStore';
import { WAIT } from '../testDeadline';
import { timelineEditorStore } from './timelineEditorStore';
import { addEventToTimeline } from './timelineEventSync';
import { TimelineItemProperties } from './TimelineItemProperties';
import { timelinesStore, useTimelines } from './timelinesStore';
import { composePage } from '../compose';

composePage();

const t = () => timelinesStore.getState();
const at = (hour: number) => new Date(2024, 4, 6, hour).getTime();
let timelineId = '';

/** The panel following the stored timeline, as the editor mounts it. */
function Live() {
  const timeline = useTimelines((state) => state.timelines[timelineId]);
  return timeline ? <TimelineItemProperties timeline={timeline} /> : null;
}

const item = (id: string) => t().timelines[timelineId].events.find((candidate) => candidate.id === id) as TimelineItem;

function setItems(items: TimelineItem[], patch: Partial<Timeline> = {}) {
  const timeline = t().timelines[timelineId];
  timelinesStore.setState({ timelines: { ...t().timelines, [timelineId]: { ...timeline, ...patch, events: items } } });
}

function select(id: string) {
  act(() => timelineEditorStore.getState().setSelection([id]));
}

beforeEach(async () => {
  workspaceStore.setState({ ready: true, cases: [{ ...newCase('Sprawa'), id: 'case' }], boards: {}, activeBoardId: null, toasts: [] });
  caseEventsStore.setState({ ready: true, events: {} });
  timelinesStore.setState({ ready: true, timelines: {} });
  linksStore.setState({ ready: true, links: {} });
  personsStore.setState({ ready: true, persons: {} });
  placesStore.setState({ ready: true, places: {} });
  activeDocumentStore.setState({ doc: null });
  timelineEditorStore.getState().reset();
  await vi.waitFor(() => expect(timelineFlushHook.run).not.toBeNull(), WAIT);
});
afterEach(cleanup);

/**
 * An item of its own, with no event: on a timeline whose case is not open,
 * which the synchronisation leaves as it is.
 */
function ownItem(patch: Partial<TimelineItem> = {}): string {
  timelineId = t().createTimeline('elsewhere', 'Oś');
  const own = { ...newTimelineItem(at(9), 'Spotkanie', '#2f6fb5'), id: 'own', title: 'Narada', ...patch };
  setItems([own], { categories: [{ name: 'Spotkanie', color: '#2f6fb5' }, { name: 'Trop', color: '#c0392b' }] });
  render(<Live />);
  select('own');
  return 'own';
}

describe('the panel', () => {
  it('shows only for exactly one selected item that exists', () => {
    ownItem();
    expect(screen.getByRole('heading', { name: 'Właściwości wydarzenia' })).toBeTruthy();
    for (const selection of [[], ['own', 'other'], ['gone']]) {
      act(() => timelineEditorStore.getState().setSelection(selection));
      expect(screen.queryByRole('heading', { name: 'Właściwości wydarzenia' })).toBeNull();
    }
  });

  it('makes one undo step of each visit to the title', () => {
    ownItem();
    const title = screen.getByRole('textbox', { name: 'Tytuł' });
    for (const text of ['N', 'No', 'Now']) fireEvent.change(title, { target: { value: text } });
    fireEvent.blur(title);
    for (const text of ['Nowa', 'Nowa narada']) fireEvent.change(title, { target: { value: text } });
    expect(item('own').title).toBe('Nowa narada');
    act(() => t().undo(timelineId));
    expect(item('own').title).toBe('Now');
    act(() => t().undo(timelineId));
    expect(item('own').title).toBe('Narada');
    expect(t().canUndo(timelineId)).toBe(false);
  });

  it('keeps the persons and places the title, description and note mention', () => {
    const anna = personsStore.getState().createPerson({ firstName: 'Anna', lastName: 'Nowak' });
    const bank = placesStore.getState().createPlace({ name: 'Bank' }) as string;
    ownItem({ note: 'Widziana !Bank' });
    fireEvent.change(screen.getByRole('textbox', { name: 'Tytuł' }), { target: { value: 'Narada z @Anna Nowak' } });
    expect(item('own')).toMatchObject({ mentions: [anna], places: [bank] });
    fireEvent.change(screen.getByRole('textbox', { name: 'Tytuł' }), { target: { value: 'Narada' } });
    fireEvent.change(screen.getByRole('textbox', { name: 'Opis' }), { target: { value: 'Z @Anna Nowak' } });
    expect(item('own')).toMatchObject({ title: 'Narada', description: 'Z @Anna Nowak', mentions: [anna], places: [bank] });
  });

  it.each([
    ['an end equal to the start', '06.05.2024 09:00', 'Koniec musi być po początku.', at(11)],
    ['an end before the start', '06.05.2024 08:00', 'Koniec musi być po początku.', at(11)],
    ['a later end', '06.05.2024 12:30', null, new Date(2024, 4, 6, 12, 30).getTime()],
    ['no end, which makes a point', '', null, null],
  ])('takes or refuses %s', (_label, text, message, end) => {
    ownItem({ end: at(11) });
    const field = screen.getByRole('textbox', { name: 'Koniec' });
    fireEvent.change(field, { target: { value: text } });
    fireEvent.blur(field);
    expect(screen.queryByRole('alert')?.textContent ?? null).toBe(message);
    expect(item('own').end).toBe(end);
  });

  it('makes no undo step for a date typed as it was', () => {
    ownItem();
    const field = screen.getByRole('textbox', { name: 'Początek' });
    fireEvent.change(field, { target: { value: '6.5.2024  9:00' } });
    fireEvent.blur(field);
    expect(t().canUndo(timelineId)).toBe(false);
    fireEvent.change(field, { target: { value: '06.05.2024 08:15' } });
    fireEvent.blur(field);
    expect(item('own').start).toBe(new Date(2024, 4, 6, 8, 15).getTime());
    expect(t().canUndo(timelineId)).toBe(true);
  });

  it('refuses a start not before the end', () => {
    ownItem({ end: at(11) });
    const field = screen.getByRole('textbox', { name: 'Początek' });
    fireEvent.change(field, { target: { value: '06.05.2024 11:00' } });
    fireEvent.keyDown(field, { key: 'Enter' });
    expect(screen.getByRole('alert').textContent).toBe('Koniec musi być po początku.');
    expect(item('own').start).toBe(at(9));
  });

  it('keeps a deleted category listed until another is chosen', () => {
    ownItem({ category: 'Stara', color: '#123456' });
    const select = screen.getByRole('combobox', { name: 'Kategoria' }) as HTMLSelectElement;
    const options = () => [...select.options].map((option) => option.textContent);
    expect(options()).toEqual(['Spotkanie', 'Trop', 'Stara']);
    expect(select.value).toBe('Stara');
    fireEvent.change(select, { target: { value: 'Trop' } });
    expect(item('own')).toMatchObject({ category: 'Trop', color: '#c0392b' });
    expect(options()).toEqual(['Spotkanie', 'Trop']);
  });

  it('deletes the item with "Usuń" as one undo step', () => {
    ownItem();
    act(() => activeDocumentStore.getState().openTimeline(timelineId));
    select('own');
    fireEvent.click(screen.getByRole('button', { name: 'Usuń' }));
    expect(t().timelines[timelineId].events).toEqual([]);
    act(() => t().undo(timelineId));
    expect(item('own').title).toBe('Narada');
  });
});

describe('an item mirroring an event', () => {
  function mirroredItem(): { itemId: string; eventId: string } {
    timelineId = t().createTimeline('case', 'Oś');
    const eventId = caseEventsStore.getState().createEvent('case', { title: 'Napad', start: at(10) }) as string;
    const { itemId } = addEventToTimeline(eventId, timelineId);
    render(<Live />);
    select(itemId as string);
    return { itemId: itemId as string, eventId };
  }

  it('edits the event in its form and the item follows', () => {
    const { itemId, eventId } = mirroredItem();
    expect(screen.getByText(/Wydarzenie z kartoteki quovr/).textContent).toBe(
      '📅 Wydarzenie z kartoteki quovr — zmiany są widoczne w „Wydarzeniach” i w kronikach.',
    );
    fireEvent.change(screen.getByRole('textbox', { name: 'Tytuł' }), { target: { value: 'Napad na bank' } });
    expect(caseEventsStore.getState().events[eventId].title).toBe('Napad na bank');
    expect(item(itemId).title).toBe('Napad na bank');
  });

  it('shows no note while the note says what the event\'s notes say, then "Notatka na osi"', () => {
    const { itemId } = mirroredItem();
    expect(screen.queryByRole('button', { name: /Notatka/ })).toBeNull();
    fireEvent.change(screen.getByRole('textbox', { name: 'Notatki' }), { target: { value: 'Świadek z kiosku' } });
    expect(screen.getByRole('button', { name: 'Notatka na osi' })).toBeTruthy();
    fireEvent.change(screen.getByRole('textbox', { name: 'Notatka' }), { target: { value: 'Tylko na osi' } });
    expect(item(itemId).note).toBe('Tylko na osi');
  });

  it('sets the category on the timeline with "Kategoria na osi"', () => {
    const { itemId } = mirroredItem();
    const select = screen.getByRole('combobox', { name: 'Kategoria na osi' });
    const other = t().timelines[timelineId].categories[1];
    fireEvent.change(select, { target: { value: other.name } });
    expect(item(itemId)).toMatchObject({ category: other.name, color: other.color });
  });

  it('shows the item\'s own fields and "Notatka" while its event is missing', () => {
    ownItem({ sourceEventId: 'missing', note: 'Zapisane na osi' });
    expect(screen.getByRole('button', { name: 'Wydarzenie' })).toBeTruthy();
    expect(screen.queryByText(/Wydarzenie z kartoteki quovr/)).toBeNull();
    expect((screen.getByRole('textbox', { name: 'Tytuł' }) as HTMLInputElement).value).toBe('Narada');
    expect(screen.getByRole('button', { name: 'Notatka' })).toBeTruthy();
    expect((screen.getByRole('textbox', { name: 'Notatka' }) as HTMLTextAreaElement).value).toBe('Zapisane na osi');
  });
});
