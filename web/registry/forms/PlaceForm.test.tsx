// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { createStore } from 'zustand/vanilla';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { appendElements } from '../../model/boardOps';
import { activeDocumentStore } from '../../model/activeDocumentStore';
import { registerDocumentRoute, type DocumentRoute } from '../../model/documentRoutes';
import { newConnection, newNote, newPersonCard, newPlaceCard } from '../../model/elementFactories';
import { newMap } from '../../model/recordFactories';
import type { MapDocument, Place } from '../../model/registryRecords';
import { workspaceStore } from '../../model/workspaceStore';
import { resetPaletteStores } from '../../shell/palette/paletteFixtures';
import { shellStore } from '../../ui/shellStore';
import { registryPickerStore } from '../fields/registryPickerStore';
import { registerDocStore } from '../../model/docStores';
import { personsStore } from '../personsStore';
import { placesStore, usePlaces } from '../placesStore';
import { placeDialogStore } from '../recordDialogStores';
import { PlaceForm } from './PlaceForm';
import { finishPlacePin, setPlacePinMapSteps } from './placePin';

function Bound({ id, locationActions }: { id: string; locationActions?: boolean }) {
  const place = usePlaces((s) => s.places[id]);
  return place ? <PlaceForm place={place} autoFocus locationActions={locationActions} /> : null;
}

const places = () => placesStore.getState().places;
const create = (patch: Partial<Place>) => placesStore.getState().createPlace(patch) as string;

let stops: (() => void)[] = [];
let caseId: string;
let boardId: string;
const mapsStore = createStore<{ maps: Record<string, MapDocument> }>()(() => ({ maps: {} }));

function addMap(id: string, name: string, createdAt: number, ofCase = caseId): void {
  const map = { ...newMap(ofCase, name), id, createdAt };
  mapsStore.setState({ maps: { ...mapsStore.getState().maps, [id]: map } });
}

beforeEach(() => {
  resetPaletteStores();
  mapsStore.setState({ maps: {} });
  caseId = workspaceStore.getState().createCase('Sprawa');
  boardId = workspaceStore.getState().createBoard(caseId, 'Tablica');
  workspaceStore.getState().openBoard(boardId);
  stops.push(registerDocStore('maps', mapsStore));
  const route: DocumentRoute = {
    exists: (id) => id in mapsStore.getState().maps,
    resetEditor: () => {},
    commands: () => {
      throw new Error('no commands in this test');
    },
    subscribe: () => () => {},
  };
  stops.push(registerDocumentRoute('map', route));
});

afterEach(() => {
  cleanup();
  stops.forEach((stop) => stop());
  stops = [];
  setPlacePinMapSteps(null);
});

describe('place form fields', () => {
  it('writes name, category, description and notes as typed, focusing the name', () => {
    const id = create({});
    render(<Bound id={id} />);
    const name = screen.getByRole('textbox', { name: 'Nazwa' });
    expect(document.activeElement).toBe(name);
    fireEvent.change(name, { target: { value: 'Bar ' } });
    fireEvent.change(screen.getByRole('combobox', { name: 'Kategoria' }), { target: { value: 'biznes' } });
    fireEvent.change(screen.getByRole('textbox', { name: 'Opis' }), { target: { value: 'Nad rzeką' } });
    fireEvent.change(screen.getByRole('textbox', { name: 'Notatki' }), { target: { value: 'Otwarte nocą' } });
    expect(places()[id]).toMatchObject({ name: 'Bar ', category: 'biznes', description: 'Nad rzeką', notes: 'Otwarte nocą' });
    const options = [...(screen.getByRole('combobox', { name: 'Kategoria' }) as HTMLSelectElement).options];
    expect(options.map((o) => o.text)).toEqual(['Dom', 'Biznes', 'Teren', 'Spot', 'Inne']);
  });
});

describe('place photo', () => {
  it('keeps the photo in the registry and removes it', () => {
    const id = create({ photoImageId: 'img-1' });
    render(<Bound id={id} />);
    expect(screen.getByRole('region', { name: 'Zdjęcie' })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Usuń zdjęcie' }));
    expect(places()[id].photoImageId).toBeNull();
  });
});

describe('place icon picker', () => {
  const openPalette = () => fireEvent.click(screen.getByRole('button', { name: 'Zmień ikonę' }));
  const own = () => screen.getByRole('textbox', { name: 'Własna ikona' });
  const set = () => screen.getByRole('button', { name: 'Ustaw' });

  it.each([
    { text: '🔥🔥🔥', isValid: false },
    { text: 'abc', isValid: false },
    { text: '   ', isValid: false },
    { text: '🔥🔥', isValid: true },
    { text: ' 👨‍👩‍👧 ', isValid: true },
    { text: 'K', isValid: true },
  ])('own icon "$text" is accepted: $isValid', ({ text, isValid }) => {
    const id = create({ category: 'spot' });
    render(<Bound id={id} />);
    openPalette();
    fireEvent.change(own(), { target: { value: text } });
    expect(set()).toHaveProperty('disabled', !isValid);
    expect(set().getAttribute('title')).toBe(isValid ? null : 'Jeden emoji lub znak (maks. 2)');
    fireEvent.keyDown(own(), { key: 'Enter' });
    expect(places()[id].icon).toBe(isValid ? text.trim() : undefined);
  });

  it('shows the palette icon in use pressed and returns a dom place to its default', () => {
    const id = create({ category: 'dom', icon: '🔫' });
    render(<Bound id={id} />);
    expect(screen.getByRole('img', { name: 'Ikona miejsca' }).textContent).toBe('🔫');
    openPalette();
    expect(screen.getByRole('button', { name: 'Zwiń' }).getAttribute('aria-expanded')).toBe('true');
    const palette = screen.getByRole('group', { name: 'Paleta ikon' });
    const pressed = within(palette)
      .getAllByRole('button', { pressed: true })
      .map((b) => b.getAttribute('aria-label'));
    expect(pressed).toEqual(['Ikona 🔫']);
    expect(within(palette).getByRole('group', { name: 'Akcja' })).toBeTruthy();

    const back = screen.getByRole('button', { name: 'Domyślna 🏠' });
    expect(back.getAttribute('title')).toBe('Domyślna dla kategorii Dom');
    expect(back.getAttribute('aria-pressed')).toBe('false');
    fireEvent.click(back);
    expect('icon' in places()[id]).toBe(false);
    expect(screen.getByRole('img', { name: 'Ikona miejsca' }).textContent).toBe('🏠');
    expect(back.getAttribute('aria-pressed')).toBe('true');

    fireEvent.click(within(palette).getByRole('button', { name: 'Ikona 💰' }));
    expect(places()[id].icon).toBe('💰');
  });
});

describe('place location', () => {
  it('reads the location, removes it and can leave out the remove button', () => {
    const id = create({ location: { basemap: 'cayo', point: { x: 4000.4, y: -5000.6 }, area: [{ x: 3900, y: -5100 }, { x: 4100, y: -5100 }, { x: 4000, y: -4900 }] } });
    render(<Bound id={id} />);
    const row = document.querySelector('.pl-location') as HTMLElement;
    expect(within(row).getByText('Cayo Perico · obszar · X 4000, Y -5033')).toBeTruthy();
    fireEvent.click(within(row).getByRole('button', { name: 'Usuń lokalizację' }));
    expect(places()[id].location).toBeNull();
    expect(within(row).getByText('Brak')).toBeTruthy();
    expect(within(row).getByRole('button', { name: 'Usuń lokalizację' })).toHaveProperty('disabled', true);
    cleanup();
    render(<Bound id={id} locationActions={false} />);
    expect(screen.queryByRole('button', { name: 'Usuń lokalizację' })).toBeNull();
  });

  it('offers the case’s maps oldest first and pins on the chosen one', () => {
    const id = create({ name: 'Port' });
    render(<Bound id={id} />);
    const toggle = screen.getByRole('button', { name: 'Przypnij na mapie' });
    fireEvent.click(toggle);
    expect(toggle.getAttribute('aria-expanded')).toBe('true');
    expect(screen.getByText('Brak map — utwórz mapę w quovrach.')).toBeTruthy();

    act(() => {
      addMap('late', 'Późna', 30);
      addMap('early', 'Wczesna', 10);
      addMap('foreign', 'Obca', 20, 'other-case');
    });
    const list = screen.getByRole('list', { name: 'Wybierz mapę' });
    expect(within(list).getAllByRole('button').map((b) => b.textContent)).toEqual(['Wczesna', 'Późna']);

    const steps = { armPin: vi.fn(), disarmPin: vi.fn(), placeAt: vi.fn() };
    setPlacePinMapSteps(steps);
    act(() => {
      placeDialogStore.setState({ openId: id, fresh: null });
      shellStore.setState({ open: 'persons' as never });
    });
    fireEvent.click(within(list).getByRole('button', { name: 'Późna' }));
    expect(placeDialogStore.getState().openId).toBeNull();
    expect(shellStore.getState().open).toBeNull();
    expect(activeDocumentStore.getState().doc).toEqual({ kind: 'map', id: 'late' });
    expect(steps.armPin).toHaveBeenCalledWith(id);

    finishPlacePin(id, 'late', { x: 5, y: 6 });
    expect(steps.disarmPin).toHaveBeenCalledTimes(1);
    expect(steps.placeAt).toHaveBeenCalledWith('late', id, { x: 5, y: 6 });
    finishPlacePin(id, 'gone', { x: 5, y: 6 });
    expect(steps.disarmPin).toHaveBeenCalledTimes(2);
    expect(steps.placeAt).toHaveBeenCalledTimes(1);
  });
});

describe('place connections', () => {
  it('lists the persons joined to its cards and the items mentioning it, jumping and closing the dialog', () => {
    const id = create({ name: 'Bar' });
    const jan = personsStore.getState().createPerson({ firstName: 'Jan' });
    render(<Bound id={id} />);
    expect(screen.getByText('Brak — połącz nitką kartę osoby z kartą miejsca albo z jego pinezką w oknie mapy.')).toBeTruthy();
    expect(screen.getByText('Brak.')).toBeTruthy();

    const person = newPersonCard({ x: 0, y: 0 }, jan);
    const card = newPlaceCard({ x: 400, y: 0 }, id);
    const note = { ...newNote({ x: 0, y: 400 }, 'caveat'), text: 'Spotkanie w barze', places: [id] };
    const mentioningCard = { ...newPlaceCard({ x: 0, y: 800 }, id), places: [id] };
    act(() =>
      workspaceStore
        .getState()
        .changeBoard((b) => appendElements(b, [person, card, newConnection(card.id, person.id), note, mentioningCard]), {
          record: false,
        }),
    );
    act(() => placeDialogStore.setState({ openId: id, fresh: null }));
    const joined = screen.getByRole('button', { name: 'Jan (Sprawa › Tablica)' });
    const appearances = document.querySelector('.pl-appearances') as HTMLElement;
    // The place's own name is not among what the rows are resolved over: its card reads as its kind.
    expect(within(appearances).getAllByRole('button').map((b) => b.textContent)).toEqual([
      'Tablica · Tablica › Spotkanie w barze',
      'Tablica · Tablica › Karta miejsca',
    ]);
    fireEvent.click(screen.getByRole('button', { name: 'Powiąż z osobą…' }));
    expect(registryPickerStore.getState()).toEqual({ kind: 'person', linkTo: id });
    fireEvent.click(joined);
    expect(workspaceStore.getState().selection).toEqual([person.id]);
    expect(placeDialogStore.getState().openId).toBeNull();

    act(() => personsStore.getState().deletePerson(jan));
    expect(screen.queryByRole('button', { name: /^Jan/ })).toBeNull();
  });
});
