// @vitest-environment jsdom
// The per-kind controls inside the properties panel: each kind finds its own
// controls in its section, and a thread's label is reached by the focus helper.
import { act, cleanup, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { focusLabelField } from '../propertiesFocus';
import type { BoardElement } from '../../model/boardRecords';
import {
  newBoardLink,
  newChronicleCard,
  newConnection,
  newHeading,
  newNote,
  newPhoneCard,
  newPlaceCard,
} from '../../model/elementFactories';
import { newPlace } from '../../model/recordFactories';
import { workspaceStore } from '../../model/workspaceStore';
import { shellStore } from '../../ui/shellStore';
import { placesStore } from '../../registry/placesStore';
import { PropertiesPanel } from './PropertiesPanel';

let caseId = '';

beforeEach(() => {
  shellStore.setState({ propsCollapsed: false });
  placesStore.setState({ places: {} });
  workspaceStore.setState({ cases: [], boards: {}, activeBoardId: null, selection: [], toasts: [] });
  const workspace = workspaceStore.getState();
  caseId = workspace.createCase('Sprawa');
  workspace.openBoard(workspace.createBoard(caseId, 'Tablica'));
});

afterEach(cleanup);

function showPanelFor(element: BoardElement): void {
  workspaceStore.getState().changeBoard((board) => ({ ...board, elements: [...board.elements, element] }), { record: false });
  render(<PropertiesPanel />);
  act(() => workspaceStore.getState().setSelection([element.id]));
}

const sectionOf = (head: string) => screen.getByRole('button', { name: head }).closest('.panel-section') as HTMLElement;
const at = { x: 0, y: 0 };

describe('per-kind controls in the panel', () => {
  it.each<[string, () => BoardElement, string, (section: HTMLElement) => HTMLElement]>([
    ['a thread', () => newConnection('a', 'b'), 'Wygląd', (s) => within(s).getByRole('slider', { name: 'Grubość suwak' })],
    ['a phone card', () => newPhoneCard(at, '555'), 'Wygląd', (s) => within(s).getByRole('button', { name: 'Przypisz do osoby' })],
    ['a chronicle card', () => newChronicleCard(at), 'Wygląd', (s) => within(s).getByRole('combobox', { name: 'Filtr: osoba' })],
    ['a heading', () => newHeading(at, 'caveat'), 'Wygląd', (s) => within(s).getByRole('spinbutton', { name: 'Rozmiar' })],
    [
      'a place card',
      () => {
        placesStore.setState({ places: { bar: { ...newPlace({ name: 'Bar' }), id: 'bar' } } });
        return newPlaceCard(at, 'bar');
      },
      'Wygląd',
      (s) => within(s).getByRole('group', { name: 'Obraz' }),
    ],
    [
      'a board link to a board of the case',
      () => newBoardLink(at, workspaceStore.getState().createBoard(caseId, 'Pod')),
      'Podtablica',
      (s) => within(s).getByRole('textbox', { name: 'Nazwa' }),
    ],
  ])('%s', (_what, make, head, find) => {
    showPanelFor(make());
    expect(find(sectionOf(head))).toBeTruthy();
  });

  it('leaves out "Podtablica" for a board of another case', () => {
    const other = workspaceStore.getState().createCase('Inna');
    showPanelFor(newBoardLink(at, workspaceStore.getState().createBoard(other, 'Cudza')));
    expect(screen.queryByRole('button', { name: 'Podtablica' })).toBeNull();
  });

  it('focusLabelField reaches the thread label', async () => {
    // jsdom lays nothing out.
    Element.prototype.scrollIntoView = () => {};
    const note = newNote(at, 'caveat');
    showPanelFor(newConnection(note.id, 'b'));
    focusLabelField();
    await expect.poll(() => document.activeElement?.getAttribute('aria-label')).toBe('Etykieta');
  });
});
