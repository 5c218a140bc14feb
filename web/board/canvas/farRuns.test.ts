import { describe, expect, it } from 'vitest';
import type { CardElement } from '../../model/boardRecords';
import { farRuns } from './farRuns';

const card = (id: string): CardElement =>
  ({ id, kind: 'note', x: 0, y: 0, width: 10, height: 10, rotation: 0, z: 0, text: '', color: '#fff', font: 'caveat' }) as CardElement;

/** A compact picture of the segments: runs of pictured cards in brackets, whole cards bare. */
const shape = (cards: CardElement[], full: string[]) =>
  farRuns(cards, new Set(full))
    .map((segment) => (segment.kind === 'card' ? segment.card.id : `[${segment.cards.map((c) => c.id).join(' ')}]`))
    .join(' ');

describe('farRuns', () => {
  it.each([
    { full: [], want: '[a b c d]' },
    { full: ['b'], want: '[a] b [c d]' },
    { full: ['a', 'd'], want: 'a [b c] d' },
    { full: ['b', 'c'], want: '[a] b c [d]' },
    { full: ['a', 'b', 'c', 'd'], want: 'a b c d' },
  ])('keeps the z order with $full whole', ({ full, want }) => {
    expect(shape(['a', 'b', 'c', 'd'].map(card), full)).toBe(want);
  });

  it('gives no segment to no cards', () => {
    expect(farRuns([], new Set(['x']))).toEqual([]);
  });
});
