import { beforeEach, describe, expect, it } from 'vitest';
import { anchorPinStore, anchorPinsByElement, registerAnchorPins, registerManyAnchorPins } from './anchorPinStore';

beforeEach(() => anchorPinStore.setState({}, true));

describe('registerAnchorPins', () => {
  it('writes only on a real change', () => {
    registerAnchorPins('t1', [{ elId: 'a', p: { x: 1, y: 2 } }]);
    const written = anchorPinStore.getState();
    registerAnchorPins('t1', [{ elId: 'a', p: { x: 1, y: 2 } }]);
    expect(anchorPinStore.getState()).toBe(written);
    registerAnchorPins('t1', [{ elId: 'a', p: { x: 1, y: 2.5 } }]);
    expect(anchorPinStore.getState()).not.toBe(written);
    expect(anchorPinStore.getState().t1).toEqual([{ elId: 'a', p: { x: 1, y: 2.5 } }]);
  });

  it('deletes the entry for an empty list, and ignores one for a thread without an entry', () => {
    registerAnchorPins('t1', [{ elId: 'a', p: { x: 1, y: 2 } }]);
    registerAnchorPins('t1', []);
    expect(anchorPinStore.getState()).toEqual({});
    const empty = anchorPinStore.getState();
    registerAnchorPins('t2', []);
    expect(anchorPinStore.getState()).toBe(empty);
  });
});

describe('anchorPinsByElement', () => {
  it('gathers each element’s points without exact duplicates, in the order first met', () => {
    registerAnchorPins('t1', [
      { elId: 'a', p: { x: 1, y: 1 } },
      { elId: 'b', p: { x: 5, y: 5 } },
    ]);
    registerAnchorPins('t2', [
      { elId: 'a', p: { x: 1, y: 1 } },
      { elId: 'a', p: { x: 2, y: 1 } },
    ]);
    const byElement = anchorPinsByElement(anchorPinStore.getState());
    expect(byElement.get('a')).toEqual([
      { x: 1, y: 1 },
      { x: 2, y: 1 },
    ]);
    expect(byElement.get('b')).toEqual([{ x: 5, y: 5 }]);
  });

  it('keeps an element’s list while other threads change, so its mounts do not redraw', () => {
    registerAnchorPins('t1', [{ elId: 'a', p: { x: 1, y: 1 } }]);
    const first = anchorPinsByElement(anchorPinStore.getState()).get('a');
    registerAnchorPins('t2', [{ elId: 'b', p: { x: 9, y: 9 } }]);
    expect(anchorPinsByElement(anchorPinStore.getState()).get('a')).toBe(first);
  });
});

describe('registerManyAnchorPins', () => {
  it('writes many threads’ points in one change, and nothing when none differs', () => {
    registerAnchorPins('t1', [{ elId: 'a', p: { x: 1, y: 2 } }]);
    registerAnchorPins('t2', [{ elId: 'b', p: { x: 3, y: 4 } }]);
    let writes = 0;
    const stop = anchorPinStore.subscribe(() => {
      writes += 1;
    });
    registerManyAnchorPins(
      new Map([
        ['t1', [{ elId: 'a', p: { x: 1, y: 2 } }]],
        ['t3', []],
      ]),
    );
    expect(writes).toBe(0);
    registerManyAnchorPins(
      new Map([
        ['t1', []],
        ['t2', [{ elId: 'b', p: { x: 5, y: 4 } }]],
        ['t3', [{ elId: 'c', p: { x: 0, y: 0 } }]],
      ]),
    );
    stop();
    expect(writes).toBe(1);
    expect(anchorPinStore.getState()).toEqual({
      t2: [{ elId: 'b', p: { x: 5, y: 4 } }],
      t3: [{ elId: 'c', p: { x: 0, y: 0 } }],
    });
  });
});
