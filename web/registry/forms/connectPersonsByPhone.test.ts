// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from 'vitest';
import { appendElements } from '../../model/boardOps';
import type { BoardElement } from '../../model/boardRecords';
import { newConnection, newPersonCard } from '../../model/elementFactories';
import { workspaceStore } from '../../model/workspaceStore';
import { setStageSize, viewportCenter } from '../../model/stageSize';
import { resetPaletteStores } from '../../shell/palette/paletteFixtures';
import { connectPersonsByPhone, findPersonCard } from './connectPersonsByPhone';

let boardId: string;

beforeEach(() => {
  resetPaletteStores();
  setStageSize(1000, 800);
  const caseId = workspaceStore.getState().createCase('Sprawa');
  boardId = workspaceStore.getState().createBoard(caseId, 'Tablica');
  workspaceStore.getState().openBoard(boardId);
});

const state = () => workspaceStore.getState();
const board = () => state().boards[boardId];
const seed = (...added: BoardElement[]) => state().changeBoard((b) => appendElements(b, added), { record: false });
const threads = () => board().elements.filter((e) => e.kind === 'connection');

describe('joining two persons by a shared number', () => {
  it('makes both cards, the second 40 right of the first, and a labelled thread in one undo step', () => {
    expect(connectPersonsByPhone('jan', 'ewa', '555 123')).toBe('connected');
    const jan = findPersonCard(board(), 'jan');
    const ewa = findPersonCard(board(), 'ewa');
    if (!jan || !ewa) throw new Error('both cards expected');
    const centre = viewportCenter(board().viewport);
    expect({ x: jan.x + jan.width / 2, y: jan.y + jan.height / 2 }).toEqual(centre);
    expect(jan.display).toBe('basic');
    expect([ewa.x, ewa.y, ewa.display]).toEqual([jan.x + jan.width + 40, jan.y, 'basic']);
    expect(threads()).toMatchObject([{ fromId: jan.id, toId: ewa.id, label: '555 123' }]);
    expect(threads()[0].z).toBeGreaterThan(Math.max(jan.z, ewa.z));

    expect(connectPersonsByPhone('jan', 'ewa', '555 123')).toBe('exists');
    expect(connectPersonsByPhone('ewa', 'jan', '555 123')).toBe('exists');
    state().undo();
    expect(board().elements).toEqual([]);
    expect(state().canUndo()).toBe(false);
  });

  it.each([
    { what: 'only the second has a card', seeded: ['ewa'], made: ['jan'] },
    { what: 'only the first has a card', seeded: ['jan'], made: ['ewa'] },
    { what: 'both have cards', seeded: ['jan', 'ewa'], made: [] },
  ])('reuses the cards there are when $what', ({ seeded, made }) => {
    const cards = seeded.map((personId, i) => newPersonCard({ x: i * 500, y: 100 }, personId));
    seed(...cards);
    expect(connectPersonsByPhone('jan', 'ewa', '1')).toBe('connected');
    const seededIds = cards.map((card) => card.id);
    const madeNow = board().elements.filter((e) => e.kind === 'person' && !seededIds.includes(e.id));
    expect(madeNow.map((e) => e.kind === 'person' && e.personId)).toEqual(made);
    const jan = findPersonCard(board(), 'jan');
    const ewa = findPersonCard(board(), 'ewa');
    expect(threads()).toMatchObject([{ fromId: jan?.id, toId: ewa?.id, label: '1' }]);
    if (made[0] === 'ewa' && jan && ewa) expect([ewa.x, ewa.y]).toEqual([jan.x + jan.width + 40, jan.y]);
  });

  it('reports an existing thread drawn either way and changes nothing', () => {
    const jan = newPersonCard({ x: 0, y: 0 }, 'jan');
    const ewa = newPersonCard({ x: 400, y: 0 }, 'ewa');
    seed(jan, ewa, newConnection(ewa.id, jan.id));
    const before = board();
    expect(connectPersonsByPhone('jan', 'ewa', '1')).toBe('exists');
    expect(board()).toBe(before);
  });

  it('takes the first card of each person', () => {
    const first = newPersonCard({ x: 0, y: 0 }, 'jan');
    const second = newPersonCard({ x: 0, y: 500 }, 'jan');
    seed(first, second);
    expect(findPersonCard(board(), 'jan')?.id).toBe(first.id);
    expect(findPersonCard(board(), 'nobody')).toBeNull();
  });

  it('makes no thread between a person and itself, keeping a card it had to make', () => {
    expect(connectPersonsByPhone('jan', 'jan', '1')).toBe('exists');
    expect(board().elements.map((e) => e.kind)).toEqual(['person']);
    const before = board();
    expect(connectPersonsByPhone('jan', 'jan', '1')).toBe('exists');
    expect(board()).toBe(before);
  });

  it('needs an open board', () => {
    state().openBoard('');
    workspaceStore.setState({ activeBoardId: null });
    expect(connectPersonsByPhone('jan', 'ewa', '1')).toBe('no-board');
    expect(board().elements).toEqual([]);
  });
});
