import { describe, expect, it } from 'vitest';
import type { Board, Case } from '../../model/boardRecords';
import { newBoard, newCase, newMap } from '../../model/recordFactories';
import { tabLabel } from './useTabLabel';

describe('tabLabel', () => {
  const named: Case = { ...newCase('Napad'), id: 'c1' };
  const unnamed: Case = { ...newCase(''), id: 'c2' };
  const root: Board = { ...newBoard('c1', 'Główna'), id: 'r' };
  const child: Board = { ...newBoard('c1', 'Monitoring', 'r'), id: 'k' };
  const bare: Board = { ...newBoard('c2', 'Tablica'), id: 'bare' };
  const map = { ...newMap('c1', 'Trasy'), id: 'm' };
  const sources = { cases: [named, unnamed], boards: { r: root, k: child, bare }, maps: { m: map }, timelines: {} };

  it.each([
    ['a sub-board', { kind: 'board', id: 'k' }, 'Monitoring', 'Napad › Główna › Monitoring'],
    ['a root board of an unnamed case', { kind: 'board', id: 'bare' }, 'Tablica', 'Morvenna › Tablica'],
    ['a map', { kind: 'map', id: 'm' }, 'Trasy', 'Napad › Trasy'],
    ['a missing timeline', { kind: 'timeline', id: 'x' }, '', 'Morvenna › '],
  ] as const)('%s', (_name, ref, name, path) => {
    expect(tabLabel(ref, sources)).toEqual({ name, path });
  });
});
