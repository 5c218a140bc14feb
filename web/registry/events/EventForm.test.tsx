// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { MAX_PERSONS_PER_EVENT } from '../../model/limits';
import { newPerson, newPlace } from '../../model/recordFactories';
import { caseEventsStore, useCaseEvents } from '../caseEventsStore';
import { resetDialogStores } from '../dialogs/dialogFixtures';
import { personsStore } from '../personsStore';
import { placesStore } from '../placesStore';
import { byId } from '../registryStoreKit';
import { EventForm } from './EventForm';
import { END_DROPPED_MESSAGE, END_NOT_AFTER_START_MESSAGE } from './eventDates';

const at = (day: number, hour: number, minute = 0) => new Date(2026, 2, day, hour, minute).getTime();

let eventId: string;

beforeEach(() => {
  resetDialogStores();
  eventId = caseEventsStore.getState().createEvent('c1', { title: 'Spotkanie' }) as string;
});

afterEach(cleanup);

const stored = () => caseEventsStore.getState().events[eventId];

/** The form following the stored event, as its dialog renders it. */
function Live() {
  const event = useCaseEvents((s) => s.events[eventId]);
  return event ? <EventForm event={event} /> : null;
}

function show(patch = {}) {
  act(() => caseEventsStore.getState().updateEvent(eventId, patch));
  return render(<Live />);
}

/** Opens a picker and clicks a day of the shown month, keeping the field's time of day. */
function pickDay(label: string, dayText: string) {
  const picker = screen.getByRole('group', { name: label });
  const value = within(picker).getAllByRole('button')[0];
  if (value.getAttribute('aria-expanded') !== 'true') fireEvent.click(value);
  fireEvent.click(within(picker).getByRole('button', { name: dayText }));
}

const status = () => screen.queryAllByRole('status').map((node) => node.textContent);
const alerts = () => screen.queryAllByRole('alert').map((node) => node.textContent);

describe('the event dates', () => {
  it('"Kiedy" set after "Do" removes "Do" and says so; another start clears the message', () => {
    show({ start: at(10, 9), end: at(12, 9) });
    pickDay('Kiedy', '14.03.2026');
    expect([stored().start, stored().end]).toEqual([at(14, 9), null]);
    expect(status()).toEqual([END_DROPPED_MESSAGE]);
    pickDay('Kiedy', '13.03.2026');
    expect(status()).toEqual([]);
  });

  it('"Kiedy" equal to "Do" drops "Do" as well; a start before the end keeps it without a message', () => {
    show({ start: at(10, 9), end: at(12, 9) });
    pickDay('Kiedy', '11.03.2026');
    expect([stored().start, stored().end, status()]).toEqual([at(11, 9), at(12, 9), []]);
    pickDay('Kiedy', '12.03.2026');
    expect([stored().end, status()]).toEqual([null, [END_DROPPED_MESSAGE]]);
  });

  it('an end equal to the start is refused with its message and the previous end kept; a later end clears it', () => {
    show({ start: at(10, 9), end: at(11, 9) });
    pickDay('Do', '10.03.2026');
    expect(stored().end).toBe(at(11, 9));
    expect(alerts()).toEqual([END_NOT_AFTER_START_MESSAGE]);
    pickDay('Do', '15.03.2026');
    expect(stored().end).toBe(at(15, 9));
    expect(alerts()).toEqual([]);
  });

  it('an empty "Do" opens on the month of "Kiedy" and takes a typed time to its day', () => {
    show({ start: at(10, 7) });
    fireEvent.click(screen.getByRole('button', { name: 'Do: brak' }));
    expect(within(screen.getByRole('group', { name: 'Do' })).getByText('marzec 2026')).toBeTruthy();
    const time = screen.getByRole('textbox', { name: 'Do — godzina' });
    fireEvent.change(time, { target: { value: '7:15' } });
    fireEvent.keyDown(time, { key: 'Enter' });
    expect([stored().start, stored().end, alerts()]).toEqual([at(10, 7), at(10, 7, 15), []]);
  });

  it('clearing "Kiedy" hides "Do" and drops the end; a new "Do" message goes when "Kiedy" changes', () => {
    show({ start: at(10, 9), end: at(11, 9) });
    pickDay('Do', '09.03.2026');
    expect(alerts()).toEqual([END_NOT_AFTER_START_MESSAGE]);
    fireEvent.click(within(screen.getByRole('group', { name: 'Kiedy' })).getByRole('button', { name: 'Wyczyść' }));
    expect([stored().start, stored().end]).toEqual([null, null]);
    expect(screen.queryByRole('group', { name: 'Do' })).toBeNull();
    expect(alerts()).toEqual([]);
    expect(status()).toEqual([END_DROPPED_MESSAGE]);
  });
});

describe('the event place and persons', () => {
  it('lists the places by name in Polish order with "(brak)" first and shows a vanished place as "(brak)"', () => {
    placesStore.setState({
      places: byId([
        newPlace({ id: 'z', name: 'Żabka', icon: '🛒' }),
        newPlace({ id: 'l', name: 'Łąka', category: 'teren' }),
        newPlace({ id: 'a', name: 'Apteka', icon: '💊' }),
      ]),
    });
    show({ placeId: 'gone' });
    const select = screen.getByRole('combobox', { name: 'Miejsce' }) as HTMLSelectElement;
    expect([...select.options].map((option) => option.text)).toEqual(['(brak)', 'Apteka 💊', 'Łąka 🌲', 'Żabka 🛒']);
    expect(select.value).toBe('');
    fireEvent.change(select, { target: { value: 'l' } });
    expect(stored().placeId).toBe('l');
    fireEvent.change(select, { target: { value: '' } });
    expect(stored().placeId).toBeNull();
  });

  it('lists its persons in stored order, removes one with "×", and offers the others sorted', () => {
    personsStore.setState({
      persons: byId([
        newPerson({ id: 'b', firstName: 'Bartek' }),
        newPerson({ id: 'a', firstName: 'Ala' }),
        newPerson({ id: 'c', firstName: 'Celina' }),
      ]),
    });
    show({ personIds: ['b', 'gone', 'a'] });
    const list = screen.getByRole('list', { name: 'Osoby wydarzenia' });
    expect(within(list).getAllByRole('listitem').map((item) => item.firstChild?.textContent)).toEqual(['Bartek', 'Brak osoby', 'Ala']);
    const add = screen.getByRole('combobox', { name: 'Dodaj osobę' }) as HTMLSelectElement;
    expect([...add.options].map((option) => option.text)).toEqual(['Dodaj osobę…', 'Celina']);
    fireEvent.click(screen.getByRole('button', { name: 'Usuń osobę Bartek' }));
    expect(stored().personIds).toEqual(['gone', 'a']);
    fireEvent.change(add, { target: { value: 'c' } });
    expect(stored().personIds).toEqual(['gone', 'a', 'c']);
    expect(add.value).toBe('');
    expect([...add.options].map((option) => option.text)).toEqual(['Dodaj osobę…', 'Bartek']);
    fireEvent.change(add, { target: { value: 'b' } });
    expect(add.disabled).toBe(true);
  });

  it('offers no more persons at 200', () => {
    const many = Array.from({ length: MAX_PERSONS_PER_EVENT }, (_, i) => `p${i}`);
    personsStore.setState({ persons: byId([newPerson({ id: 'x', firstName: 'Xawery' })]) });
    show({ personIds: many });
    expect((screen.getByRole('combobox', { name: 'Dodaj osobę' }) as HTMLSelectElement).disabled).toBe(true);
    expect((screen.getByRole('button', { name: '+ Nowa osoba' }) as HTMLButtonElement).disabled).toBe(true);
  });
});
