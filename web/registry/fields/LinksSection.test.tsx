// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { Profiler } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { BoardElement } from '../../model/boardRecords';
import { workspaceStore } from '../../model/workspaceStore';
import { setStageSize } from '../../model/stageSize';
import { endpointKey } from '../links/endpointKey';
import { link, note, onBoard, thread } from '../links/linkFixtures';
import { linksStore } from '../links/linksStore';
import { clearCaseRelationsCache } from '../links/relations';
import { LinksSection } from './LinksSection';
// Documents open through the frame's navigation, as in the page.
import { installDocumentOpener } from '../../shell/tabs/navigation';

installDocumentOpener();

function boardWith(caseId: string, name: string, elements: BoardElement[]): string {
  const boardId = workspaceStore.getState().createBoard(caseId, name);
  workspaceStore.getState().changeBoard((board) => ({ ...board, elements }), { boardId, record: false });
  return boardId;
}

let caseId: string;
let main: string;
let side: string;

beforeEach(() => {
  clearCaseRelationsCache();
  setStageSize(1000, 600);
  caseId = workspaceStore.getState().createCase('Sprawa');
  main = boardWith(caseId, 'Główna', [note('n1', 'Alfa'), note('n2', 'Beta'), note('lonely', 'Sam'), thread('t1', 'n1', 'n2')]);
  side = boardWith(caseId, 'Boczna', [note('n3', 'Gamma')]);
  workspaceStore.getState().openBoard(main);
  linksStore.setState({ links: { l1: link('l1', caseId, onBoard(main, 'n1'), onBoard(side, 'n3')) } });
});

afterEach(cleanup);

const rows = (list: HTMLElement) =>
  within(list)
    .getAllByRole('listitem')
    .map((row) => [row.dataset.via, row.dataset.ref, row.querySelector('.links-label')?.textContent]);

describe('LinksSection', () => {
  it('lists every relation of an item with the other end labelled by kind, document and item', () => {
    render(<LinksSection self={onBoard(main, 'n1')} />);
    const group = screen.getByRole('group', { name: 'Powiązania' });
    expect(rows(within(group).getByRole('list'))).toEqual([
      ['string', endpointKey(onBoard(main, 'n2')), 'Tablica · Główna › Beta'],
      ['link', endpointKey(onBoard(side, 'n3')), 'Tablica · Boczna › Gamma'],
    ]);
    expect(screen.getByRole('button', { name: 'Usuń nitkę: Beta' }).title).toBe('Usuń nitkę');
    expect(screen.getByRole('button', { name: 'Usuń powiązanie: Gamma' }).title).toBe('Usuń powiązanie');
    expect(screen.queryByText(/Brak powiązań/)).toBeNull();
  });

  it('shows a thread its two ends, without the empty text and without removal', () => {
    render(<LinksSection self={onBoard(main, 't1')} />);
    const ends = screen.getByRole('list', { name: 'Nitka łączy' });
    expect(rows(ends)).toEqual([
      ['end', endpointKey(onBoard(main, 'n1')), 'Tablica · Główna › Alfa'],
      ['end', endpointKey(onBoard(main, 'n2')), 'Tablica · Główna › Beta'],
    ]);
    expect(within(ends).queryByRole('button', { name: /^Usuń/ })).toBeNull();
    expect(screen.queryByText(/Brak powiązań/)).toBeNull();
    expect(screen.getAllByRole('list')).toHaveLength(1);
  });

  it.each([
    ['an item without relations', () => onBoard(main, 'lonely')],
    ['an item of a board that is gone', () => onBoard('gone', 'n1')],
  ])('says so for %s', (_name, self) => {
    render(<LinksSection self={self()} />);
    expect(screen.getByText('Brak powiązań — połącz nitką na tablicy.').className).toBe('links-empty');
    expect(screen.queryByRole('list')).toBeNull();
  });

  it('removes a thread as one undo step and a link from the links store, without asking', () => {
    render(<LinksSection self={onBoard(main, 'n1')} />);
    fireEvent.click(screen.getByRole('button', { name: 'Usuń nitkę: Beta' }));
    const elementIds = () => workspaceStore.getState().boards[main].elements.map((element) => element.id);
    expect(elementIds()).toEqual(['n1', 'n2', 'lonely']);
    expect(screen.queryByRole('button', { name: 'Usuń nitkę: Beta' })).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'Usuń powiązanie: Gamma' }));
    expect(linksStore.getState().links).toEqual({});
    expect(screen.getByText('Brak powiązań — połącz nitką na tablicy.')).toBeTruthy();

    act(() => workspaceStore.getState().undo());
    expect(elementIds()).toEqual(['n1', 'n2', 'lonely', 't1']);
    expect(screen.getByRole('button', { name: 'Usuń nitkę: Beta' })).toBeTruthy();
  });

  it('jumps to the other end: its board opens with the item selected', () => {
    render(<LinksSection self={onBoard(main, 'n1')} />);
    const linked = screen.getAllByRole('listitem').find((row) => row.dataset.via === 'link')!;
    fireEvent.click(within(linked).getByRole('button', { name: 'Skocz do' }));
    expect(workspaceStore.getState().activeBoardId).toBe(side);
    expect(workspaceStore.getState().selection).toEqual(['n3']);
  });

  it('renders again only when its relations change, though its item comes as a new object each time', () => {
    let renders = 0;
    function Host() {
      return (
        <Profiler id="links" onRender={() => (renders += 1)}>
          <LinksSection self={{ type: 'boardElement', docId: main, itemId: 'n1' }} />
        </Profiler>
      );
    }
    render(<Host />);
    const before = renders;
    act(() => workspaceStore.getState().setSelection(['n2']));
    act(() => linksStore.setState({ links: { ...linksStore.getState().links } }));
    expect(renders).toBe(before);
    act(() => linksStore.getState().removeLink('l1'));
    expect(renders).toBe(before + 1);
    expect(screen.getAllByRole('listitem')).toHaveLength(1);
  });
});
