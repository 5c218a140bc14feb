import { describe, expect, it } from 'vitest';
import type { Board } from './boardRecords';
import { newBoard } from './recordFactories';
import { createOutlineSelector } from './boardOutline';

describe('board outlines', () => {
  const a: Board = { ...newBoard('c1', 'Alfa'), id: 'a' };
  const b: Board = { ...newBoard('c1', 'Beta', 'a'), id: 'b' };

  it('stay the same object through view and element changes, and change with names, parents and deletions', () => {
    const select = createOutlineSelector();
    const first = select({ a, b });
    expect(first.b).toEqual({ id: 'b', caseId: 'c1', parentBoardId: 'a', name: 'Beta', description: undefined, createdAt: b.createdAt });
    const panned = { ...a, viewport: { x: 10, y: 0, scale: 2 }, elements: [], updatedAt: a.updatedAt + 1 };
    expect(select({ a: panned, b })).toBe(first);

    const renamed = select({ a: panned, b: { ...b, name: 'Gamma' } });
    expect(renamed).not.toBe(first);
    expect(renamed.a).toBe(first.a);
    expect(renamed.b.name).toBe('Gamma');

    const described = select({ a: { ...panned, description: 'Opis' }, b: { ...b, name: 'Gamma' } });
    expect(described.a.description).toBe('Opis');
    expect(select({ a: { ...panned, description: 'Opis' } })).toEqual({ a: described.a });
  });
});
