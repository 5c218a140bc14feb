// @vitest-environment jsdom
import { act, cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { importImageFile } from '../../media/imageImport';
import { fetchImageFromUrl } from '../../media/imageLink';
import { activityLogStore } from '../../model/activityLog';
import { newPerson } from '../../model/recordFactories';
import { workspaceStore } from '../../model/workspaceStore';
import { WAIT } from '../../testDeadline';
import { caseEventsStore } from '../caseEventsStore';
import { createEventAndOpen } from '../createEventAndOpen';
import { personsStore } from '../personsStore';
import { placesStore } from '../placesStore';
import { eventEditorStore, openEventEditor, openPersonDialog, personDialogStore, placeDialogStore } from '../recordDialogStores';
import { byId } from '../registryStoreKit';
import { dialogNames, renderDialogs, resetDialogStores } from './dialogFixtures';
import { installActivityLogStore } from '../../model/activityLog';

installActivityLogStore();

vi.mock('../../media/imageImport', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../media/imageImport')>()),
  importImageFile: vi.fn(),
}));
vi.mock('../../media/imageLink', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../media/imageLink')>()),
  fetchImageFromUrl: vi.fn(),
}));

let caseId: string;
let clock = Date.UTC(2026, 0, 10, 12, 0);

/** Moves the clock on, so that the next edit gives a record a new `updatedAt`. */
function tick(): void {
  clock += 1000;
  vi.setSystemTime(clock);
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(clock);
  resetDialogStores();
  caseId = workspaceStore.getState().createCase('Sprawa');
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const events = () => caseEventsStore.getState().events;
const eventDialog = () => screen.getByRole('dialog', { name: 'Wydarzenie' });
const key = (name: string, init: KeyboardEventInit = {}) =>
  fireEvent.keyDown(document.activeElement ?? document.body, { key: name, ...init });
const flush = () => act(async () => {});
const activityAbout = (id: string) =>
  activityLogStore.getState().entries.filter((entry) => entry.subject === id || entry.registry?.id === id);
/** Entries about persons themselves (added, changed, deleted), not about an event's persons. */
const personEntries = () => activityLogStore.getState().entries.filter((entry) => /osob[ęy](?! wydarzenia)/u.test(entry.label));

function existingEvent(patch = {}): string {
  const id = caseEventsStore.getState().createEvent(caseId, { title: 'Napad', ...patch });
  if (id === null) throw new Error('no event');
  return id;
}

describe('the keys of the event dialog', () => {
  it('Enter in "Tytuł" closes the dialog and keeps the typed title; focus returns to the opener', async () => {
    const { opener } = renderDialogs();
    const id = existingEvent();
    act(() => openEventEditor(id));
    const title = within(eventDialog()).getByRole('textbox', { name: 'Tytuł' });
    expect(document.activeElement).toBe(title);
    fireEvent.change(title, { target: { value: 'Napad na bank' } });
    key('Enter');
    await flush();
    expect(dialogNames()).toEqual([]);
    expect(events()[id].title).toBe('Napad na bank');
    expect(document.activeElement).toBe(opener);
  });

  it('Enter in "Notatki" stays in the text; Ctrl+Enter there closes the dialog', () => {
    renderDialogs();
    const id = existingEvent();
    act(() => openEventEditor(id));
    const notes = within(eventDialog()).getByRole('textbox', { name: 'Notatki' });
    notes.focus();
    expect(fireEvent.keyDown(notes, { key: 'Enter' })).toBe(true);
    expect(dialogNames()).toEqual(['Wydarzenie']);
    expect(fireEvent.keyDown(notes, { key: 'Enter', ctrlKey: true })).toBe(false);
    expect(eventEditorStore.getState().openId).toBeNull();
  });

  it('Enter with the suggestion list open takes the suggestion and keeps the dialog', () => {
    personsStore.setState({ persons: byId([newPerson({ id: 'ak', firstName: 'Anna', lastName: 'Kowal' })]) });
    renderDialogs();
    const id = existingEvent();
    act(() => openEventEditor(id));
    const notes = within(eventDialog()).getByRole('textbox', { name: 'Notatki' });
    notes.focus();
    fireEvent.change(notes, { target: { value: 'Widziano @An' } });
    expect(screen.getByRole('listbox', { name: 'Osoby' })).toBeTruthy();
    fireEvent.keyDown(notes, { key: 'Enter' });
    expect(events()[id].notes).toBe('Widziano @Anna Kowal ');
    expect(dialogNames()).toEqual(['Wydarzenie']);
  });

  it('Enter in the date picker\'s time field sets the time and keeps the dialog', () => {
    renderDialogs();
    const id = existingEvent({ start: new Date(2026, 0, 5, 8, 0).getTime() });
    act(() => openEventEditor(id));
    fireEvent.click(screen.getByRole('button', { name: 'Kiedy: 05.01.2026 08:00' }));
    const time = screen.getByRole('textbox', { name: 'Kiedy — godzina' });
    time.focus();
    fireEvent.change(time, { target: { value: '21:15' } });
    fireEvent.keyDown(time, { key: 'Enter' });
    expect(events()[id].start).toBe(new Date(2026, 0, 5, 21, 15).getTime());
    expect(dialogNames()).toEqual(['Wydarzenie']);
  });

  it('Enter in the photo field\'s link box downloads the picture for the event and keeps the dialog', async () => {
    vi.mocked(fetchImageFromUrl).mockResolvedValue(new File([new Uint8Array([1])], 'kot.png', { type: 'image/png' }));
    vi.mocked(importImageFile).mockImplementation(async (file, imageCaseId) => ({
      id: 'img1', caseId: imageCaseId, blob: file, mime: 'image/png', width: 1, height: 1, name: file.name, createdAt: 0,
    }));
    renderDialogs();
    const id = existingEvent();
    act(() => openEventEditor(id));
    fireEvent.click(within(eventDialog()).getByRole('button', { name: 'Wklej link…' }));
    const box = screen.getByRole('textbox', { name: 'Adres obrazu' });
    box.focus();
    fireEvent.change(box, { target: { value: 'https://example.org/kot.png' } });
    fireEvent.keyDown(box, { key: 'Enter' });
    await vi.waitFor(() => expect(events()[id].photoImageId).toBe('img1'), WAIT);
    expect(vi.mocked(fetchImageFromUrl).mock.calls[0][0].href).toBe('https://example.org/kot.png');
    expect(vi.mocked(importImageFile).mock.calls[0][1]).toBe(caseId);
    expect(dialogNames()).toEqual(['Wydarzenie']);
  });

  it('Escape over the delete prompt answers only the prompt; "Usuń" there deletes and closes', async () => {
    renderDialogs();
    const id = existingEvent();
    act(() => openEventEditor(id));
    fireEvent.click(screen.getByRole('button', { name: 'Usuń wydarzenie' }));
    const prompt = await screen.findByRole('dialog', { name: 'Potwierdzenie' });
    expect(prompt.textContent).toContain('Usunąć wydarzenie „Napad”? Jego karty na tablicach pokażą „Brak wydarzenia”.');
    expect(document.activeElement?.textContent).toBe('Anuluj');
    key('Escape');
    await flush();
    expect(dialogNames()).toEqual(['Wydarzenie']);
    expect(events()[id]).toBeDefined();

    fireEvent.click(screen.getByRole('button', { name: 'Usuń wydarzenie' }));
    fireEvent.click(within(await screen.findByRole('dialog', { name: 'Potwierdzenie' })).getByRole('button', { name: 'Usuń' }));
    await flush();
    expect(events()[id]).toBeUndefined();
    expect(dialogNames()).toEqual([]);
  });

  it('Escape on an existing record closes it; a press on the backdrop does too', () => {
    renderDialogs();
    const id = existingEvent();
    act(() => openEventEditor(id));
    key('Escape');
    expect(eventEditorStore.getState().openId).toBeNull();
    act(() => openEventEditor(id));
    const backdrop = eventDialog().parentElement as HTMLElement;
    fireEvent.pointerDown(eventDialog());
    fireEvent.click(backdrop);
    expect(dialogNames()).toEqual(['Wydarzenie']);
    fireEvent.pointerDown(backdrop);
    fireEvent.click(backdrop);
    expect(eventEditorStore.getState().openId).toBeNull();
    expect(events()[id]).toBeDefined();
  });
});

describe('fresh drafts', () => {
  it('"+ Nowa osoba" opens the person above the event; Escape discards it untouched, then reaches the event', async () => {
    renderDialogs();
    const id = existingEvent();
    act(() => openEventEditor(id));
    fireEvent.click(within(eventDialog()).getByRole('button', { name: '+ Nowa osoba' }));
    await flush();
    const personId = personDialogStore.getState().openId as string;
    expect(events()[id].personIds).toEqual([personId]);
    expect(dialogNames()).toEqual(['Wydarzenie', 'Kartoteka']);
    expect(within(eventDialog()).getByRole('list', { name: 'Osoby wydarzenia' }).textContent).toContain('Bez nazwy');
    expect(personEntries()).not.toEqual([]);

    key('Escape');
    await flush();
    expect(screen.queryByRole('dialog', { name: 'Potwierdzenie' })).toBeNull();
    expect(personsStore.getState().persons[personId]).toBeUndefined();
    expect(events()[id].personIds).toEqual([]);
    expect(dialogNames()).toEqual(['Wydarzenie']);
    expect(personEntries()).toEqual([]);

    key('Escape');
    expect(eventEditorStore.getState().openId).toBeNull();
  });

  it('a person with a typed name is discarded only after "Odrzucić nową osobę i wpisane dane?"', async () => {
    renderDialogs();
    const id = existingEvent();
    act(() => openEventEditor(id));
    fireEvent.click(within(eventDialog()).getByRole('button', { name: '+ Nowa osoba' }));
    const personId = personDialogStore.getState().openId as string;
    tick();
    act(() => personsStore.getState().updatePerson(personId, { firstName: 'Marek' }));

    key('Escape');
    const prompt = await screen.findByRole('dialog', { name: 'Potwierdzenie' });
    expect(prompt.textContent).toContain('Odrzucić nową osobę i wpisane dane?');
    fireEvent.click(within(prompt).getByRole('button', { name: 'Anuluj' }));
    await flush();
    expect(dialogNames()).toEqual(['Wydarzenie', 'Kartoteka']);
    expect(personsStore.getState().persons[personId].firstName).toBe('Marek');

    fireEvent.click(within(screen.getByRole('dialog', { name: 'Kartoteka' })).getByRole('button', { name: 'Anuluj' }));
    fireEvent.click(within(await screen.findByRole('dialog', { name: 'Potwierdzenie' })).getByRole('button', { name: 'Usuń' }));
    await flush();
    expect(personsStore.getState().persons[personId]).toBeUndefined();
    expect(events()[id].personIds).toEqual([]);
    expect(personEntries()).toEqual([]);
    expect(dialogNames()).toEqual(['Wydarzenie']);
  });

  it('a discarded fresh event leaves no activity entry; "Dodaj" keeps a fresh record', async () => {
    renderDialogs();
    let id = '';
    act(() => {
      id = createEventAndOpen(caseId) as string;
    });
    expect(activityAbout(id)).not.toEqual([]);
    tick();
    fireEvent.change(within(eventDialog()).getByRole('textbox', { name: 'Tytuł' }), { target: { value: 'Pościg' } });
    fireEvent.click(screen.getByRole('button', { name: 'Anuluj' }));
    fireEvent.click(within(await screen.findByRole('dialog', { name: 'Potwierdzenie' })).getByRole('button', { name: 'Usuń' }));
    await flush();
    expect(events()[id]).toBeUndefined();
    expect(activityLogStore.getState().entries).toEqual([]);

    let kept = '';
    act(() => {
      kept = createEventAndOpen(caseId) as string;
    });
    fireEvent.click(screen.getByRole('button', { name: 'Dodaj' }));
    expect(eventEditorStore.getState().openId).toBeNull();
    expect(events()[kept]).toBeDefined();
  });

  it('"+ Nowe miejsce" sets a new place on the event; discarding it unsets it', async () => {
    renderDialogs();
    const id = existingEvent();
    act(() => openEventEditor(id));
    fireEvent.click(within(eventDialog()).getByRole('button', { name: '+ Nowe miejsce' }));
    const placeId = placeDialogStore.getState().openId as string;
    expect(events()[id].placeId).toBe(placeId);
    expect(dialogNames()).toEqual(['Wydarzenie', 'Miejsce']);
    key('Escape');
    await flush();
    expect(placesStore.getState().places[placeId]).toBeUndefined();
    expect(events()[id].placeId).toBeNull();
    expect(dialogNames()).toEqual(['Wydarzenie']);
  });
});

describe('a dialog whose record goes', () => {
  it.each([
    ['event', () => existingEvent(), (id: string) => openEventEditor(id), (id: string) => caseEventsStore.getState().deleteEvent(id)],
    [
      'person',
      () => personsStore.getState().createPerson({ firstName: 'Ola' }),
      (id: string) => openPersonDialog(id),
      (id: string) => personsStore.getState().deletePerson(id),
    ],
  ])('closes when the %s leaves its store', async (_kind, make, open, remove) => {
    renderDialogs();
    const id = make();
    act(() => open(id));
    expect(dialogNames()).toHaveLength(1);
    act(() => remove(id));
    await flush();
    expect(dialogNames()).toEqual([]);
    expect([eventEditorStore.getState().openId, personDialogStore.getState().openId]).toEqual([null, null]);
  });
});
