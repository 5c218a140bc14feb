// @vitest-environment jsdom
import { cleanup, fireEvent, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { Board } from '../../model/boardRecords';
import { newBoardLink } from '../../model/elementFactories';
import { newBoard } from '../../model/recordFactories';
import { workspaceStore } from '../../model/workspaceStore';
import { boardOf, CASE, seedRegistry } from '../../threads/threadFixtures';
import { renderFor } from './propsFixtures';
import { SubBoardProps } from './SubBoardProps';

const boards = () => workspaceStore.getState().boards;
const nameField = () => screen.getByRole('textbox', { name: 'Nazwa' }) as HTMLInputElement;

function setUp(sub: Board) {
  const home = boardOf([{ ...newBoardLink({ x: 0, y: 0 }, sub.id), id: 'link' }]);
  workspaceStore.setState({ boards: { [home.id]: home, [sub.id]: sub }, activeBoardId: home.id, selection: [] });
  renderFor(SubBoardProps, 'link');
}

beforeEach(() => seedRegistry({}));
afterEach(cleanup);

describe('SubBoardProps', () => {
  it('renames the board on every change with text, never to a blank name', () => {
    const sub = { ...newBoard(CASE, 'Stara'), id: 'sub' };
    setUp(sub);
    fireEvent.change(nameField(), { target: { value: 'Nowa' } });
    expect(boards().sub.name).toBe('Nowa');
    fireEvent.change(nameField(), { target: { value: '   ' } });
    expect(boards().sub.name).toBe('Nowa');
    expect(nameField().value).toBe('   ');
    fireEvent.blur(nameField());
    expect(nameField().value).toBe('Nowa');
    expect(workspaceStore.getState().canUndo()).toBe(false);
  });

  it('writes the description on every change', () => {
    setUp({ ...newBoard(CASE, 'Pod'), id: 'sub' });
    const area = screen.getByRole('textbox', { name: 'Opis' }) as HTMLTextAreaElement;
    expect(area.value).toBe('');
    expect(area.rows).toBe(3);
    fireEvent.change(area, { target: { value: 'Ślady' } });
    expect(boards().sub.description).toBe('Ślady');
  });

  it('shows nothing for a board of another case', () => {
    setUp({ ...newBoard('other-case', 'Cudza'), id: 'sub' });
    expect(screen.queryByRole('textbox')).toBeNull();
  });
});
