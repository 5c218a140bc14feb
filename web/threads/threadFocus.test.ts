import { describe, expect, it } from 'vitest';
import { threadBetween } from './threadFixtures';
import { threadFocus } from './threadFocus';

describe('threadFocus', () => {
  const threads = [
    threadBetween('ab', 'A', 'B'),
    threadBetween('ca', 'C', 'A'),
    threadBetween('aa', 'A', 'A', { fromItem: 'x', toItem: 'y' }),
    threadBetween('bc', 'B', 'C'),
  ];

  it('gathers the threads touching the element and the elements at their other ends', () => {
    expect(threadFocus('A', threads)).toEqual({ id: 'A', strings: new Set(['ab', 'ca']), others: new Set(['B', 'C']) });
  });

  it.each([
    ['no focus element', null],
    ['an element without threads', 'D'],
  ])('is null for %s', (_name, id) => {
    expect(threadFocus(id, threads)).toBeNull();
  });

  it('counts a thread with both ends on the element for neither', () => {
    expect(threadFocus('A', [threads[2]])).toBeNull();
  });
});
