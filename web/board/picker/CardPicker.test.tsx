// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { newPerson, newPlace } from '../../model/recordFactories';
import { workspaceStore } from '../../model/workspaceStore';
import { closeRegistryPicker, openRegistryPicker, openRegistryPickerToLink, registryPickerStore } from '../../registry/fields/registryPickerStore';
import { personsStore } from '../../registry/personsStore';
import { placesStore } from '../../registry/placesStore';
import { personDialogStore } from '../../registry/recordDialogStores';
import { byId } from '../../registry/registryStoreKit';
import { setStageSize } from '../../model/stageSize';
import { resetPaletteStores, toastTexts } from '../../shell/palette/paletteFixtures';
import { CardPicker } from './CardPicker';

vi.mock('../../threads/applyThreadEffect', () => ({ applyThreadEffect: vi.fn() }));

let boardId: string;

beforeEach(() => {
  resetPaletteStores();
  closeRegistryPicker();
  setStageSize(1000, 800);
  const caseId = workspaceStore.getState().createCase('Sprawa');
  boardId = workspaceStore.getState().createBoard(caseId, 'Tablica');
  workspaceStore.getState().openBoard(boardId);
  workspaceStore.getState().setViewport({ x: 0, y: 0, scale: 1 });
});

afterEach(cleanup);

const elements = () => workspaceStore.getState().boards[boardId].elements;
const search = () => screen.getByRole('combobox');
const rows = () => screen.queryAllByRole('option');
const activeRow = () => rows().find((row) => row.getAttribute('aria-selected') === 'true')?.textContent;
const show = () => render(<CardPicker />);

describe('the registry picker', () => {
  it('makes "Jan Maria Kowalski" from an unmatched query on Enter, inserts the card and opens the fresh person', () => {
    personsStore.setState({ persons: byId([newPerson({ id: 'a', firstName: 'Anna', lastName: 'Nowak' })]) });
    openRegistryPicker('person', { x: 40, y: 50 });
    show();
    expect(screen.getByRole('dialog', { name: 'Wstaw osobę' })).toBeTruthy();
    expect(document.activeElement).toBe(search());
    fireEvent.change(search(), { target: { value: '  Jan   Maria Kowalski ' } });
    expect(rows()).toHaveLength(0);
    expect(screen.getByText('Brak wyników — Enter albo „+ Nowa osoba” utworzy nowy wpis.')).toBeTruthy();
    fireEvent.keyDown(search(), { key: 'Enter' });
    const made = Object.values(personsStore.getState().persons).find((p) => p.id !== 'a');
    expect(made).toMatchObject({ firstName: 'Jan Maria', lastName: 'Kowalski' });
    const [card] = elements();
    expect(card).toMatchObject({ kind: 'person', personId: made?.id });
    if (card.kind === 'connection') return;
    expect([card.x + card.width / 2, card.y + card.height / 2]).toEqual([40, 50]);
    expect(registryPickerStore.getState().kind).toBeNull();
    expect(screen.queryByRole('dialog')).toBeNull();
    const dialog = personDialogStore.getState();
    expect(dialog.openId).toBe(made?.id);
    act(() => dialog.fresh?.onCancel?.());
    expect(elements()).toEqual([]);
  });

  it('lists 100 of 250 matches with the count, moves the active row round both ends and picks with Enter', () => {
    const persons = Array.from({ length: 300 }, (_, i) =>
      newPerson({ id: `p${i}`, firstName: i < 250 ? `Łukasz${String(i).padStart(3, '0')}` : `Inny${i}`, family: 'Ballas' }),
    );
    personsStore.setState({ persons: byId(persons) });
    openRegistryPicker('person');
    show();
    fireEvent.change(search(), { target: { value: 'lukasz' } });
    expect(rows()).toHaveLength(100);
    expect(screen.getByText('Pokazano 100 z 250')).toBeTruthy();
    expect(activeRow()).toBe('Łukasz000Ballas');
    fireEvent.keyDown(search(), { key: 'ArrowUp' });
    expect(activeRow()).toBe('Łukasz099Ballas');
    fireEvent.keyDown(search(), { key: 'ArrowDown' });
    expect(activeRow()).toBe('Łukasz000Ballas');
    fireEvent.keyDown(search(), { key: 'ArrowDown' });
    expect(search().getAttribute('aria-activedescendant')).toBe(rows()[1].id);
    fireEvent.keyDown(search(), { key: 'Enter' });
    expect(elements()).toMatchObject([{ kind: 'person', personId: 'p1' }]);
    expect(registryPickerStore.getState().kind).toBeNull();
  });

  it('closes only itself on Escape above another dialog', () => {
    render(<div role="dialog" aria-label="Osoba" />);
    openRegistryPicker('place');
    show();
    fireEvent.keyDown(search(), { key: 'Escape' });
    expect(registryPickerStore.getState().kind).toBeNull();
    expect(screen.getByRole('dialog', { name: 'Osoba' })).toBeTruthy();
  });

  it('stays open under another dialog opened above it', () => {
    openRegistryPicker('place');
    show();
    render(<div role="dialog" aria-label="Pytanie" />);
    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(registryPickerStore.getState().kind).toBe('place');
  });

  it('keeps the picker open with the limit toast when the registry holds 5000 places', () => {
    placesStore.setState({ places: byId(Array.from({ length: 5000 }, (_, i) => newPlace({ id: `m${i}`, name: `Miejsce ${i}` }))) });
    openRegistryPicker('place');
    show();
    fireEvent.change(search(), { target: { value: 'Nowy bar' } });
    fireEvent.click(screen.getByRole('button', { name: '+ Nowe miejsce' }));
    expect(toastTexts()).toEqual([['error', 'Limit 5000 miejsc — usuń nieużywane miejsce.']]);
    expect(registryPickerStore.getState().kind).toBe('place');
    expect(elements()).toEqual([]);
  });

  it('links the clicked place with the person and closes', () => {
    personsStore.setState({ persons: byId([newPerson({ id: 'jan', firstName: 'Jan' })]) });
    placesStore.setState({
      places: byId([newPlace({ id: 'bar', name: 'Bar', category: 'biznes' }), newPlace({ id: 'dom', name: 'Dom', category: 'dom' })]),
    });
    openRegistryPickerToLink('place', 'jan');
    show();
    expect(screen.getByRole('dialog', { name: 'Powiąż z miejscem' })).toBeTruthy();
    expect(rows().map((row) => row.querySelector('.registry-name')?.textContent)).toEqual(['Bar', 'Dom']);
    fireEvent.click(rows()[0]);
    expect(elements().map((e) => e.kind)).toEqual(['person', 'placeCard', 'connection']);
    expect(registryPickerStore.getState().kind).toBeNull();
    expect(personDialogStore.getState().openId).toBeNull();
  });

  it('says when the registry is empty and shows nothing without a board', () => {
    openRegistryPicker('place');
    const view = show();
    expect(screen.getByText('Brak miejsc w rejestrze.')).toBeTruthy();
    act(() => workspaceStore.setState({ activeBoardId: null }));
    view.rerender(<CardPicker />);
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});
