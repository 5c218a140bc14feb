import { describe, expect, it } from 'vitest';
import type { CardElement } from '../model/boardRecords';
import { THEMES } from '../ui/themes';
import { cachedRestingThread, isRestingDrawable, restingThread, type RestingInput } from './restingThread';
import { mapWindowAt, noteAt, threadBetween } from './threadFixtures';
import type { PlacedById } from './threadCovers';
import type { ThreadPart } from './ThreadView';

const left = noteAt('a', { x: 0, y: 0 }, { width: 200, height: 100 });
const right = noteAt('b', { x: 600, y: 0 }, { width: 200, height: 100 });
const middle = noteAt('c', { x: 300, y: -50 }, { width: 100, height: 200 });
const placed: PlacedById = new Map<string, CardElement>([left, right, middle].map((card) => [card.id, card]));

function input(patch: Partial<RestingInput> = {}, part: ThreadPart = 'all'): RestingInput {
  return {
    thread: threadBetween('t', 'a', 'b', { label: 'trop' }),
    from: left,
    to: right,
    placed,
    theme: THEMES.pd,
    part,
    notes: {},
    outlineSource: null,
    ...patch,
  };
}

const insideCard = (card: CardElement, x: number, y: number): boolean =>
  x > card.x && x < card.x + card.width && y > card.y && y < card.y + card.height;

/** The drawn points of the pieces that are (or are not) inside the covers. */
const piecePoints = (pieces: { inside: boolean; pts: number[] }[], inside: boolean) =>
  pieces.filter((piece) => piece.inside === inside).flatMap((piece) => piece.pts.flatMap((_, i) => (i % 2 === 0 ? [[piece.pts[i], piece.pts[i + 1]]] : [])));

describe('restingThread', () => {
  it('leaves an automatic thread out of its end cards and draws it over the card between them', () => {
    const drawn = restingThread(input());
    expect(drawn.pieces).not.toBeNull();
    const outside = piecePoints(drawn.pieces!, false);
    expect(outside.length).toBeGreaterThan(0);
    for (const [x, y] of outside) {
      // On the edges at most: never well inside an end card.
      expect(insideCard({ ...left, x: left.x + 1, width: left.width - 2 }, x, y)).toBe(false);
      expect(insideCard({ ...right, x: right.x + 1, width: right.width - 2 }, x, y)).toBe(false);
    }
    expect(drawn.pieces!.filter((piece) => !piece.inside).some((piece) => piece.pts[0] < 300 && piece.pts[piece.pts.length - 2] > 400)).toBe(true);
    expect(drawn.faint).toBe(false);
    expect(drawn.label).toBe('trop');
  });

  it('draws a translucent thread faint over every card it crosses', () => {
    const drawn = restingThread(input({ thread: threadBetween('t', 'a', 'b', { layer: 'translucent' }) }));
    expect(drawn.faint).toBe(true);
    expect(piecePoints(drawn.pieces!, true).some(([x, y]) => insideCard(middle, x, y))).toBe(true);
  });

  it.each([
    ['line', true, '', null],
    ['decor', false, 'trop', null],
  ] as const)('in the %s pass of a thread below the cards draws the line: %s, the label: "%s"', (part, showsLine, label, pieces) => {
    const drawn = restingThread(input({ thread: threadBetween('t', 'a', 'b', { label: 'trop', layer: 'below' }) }, part));
    expect(drawn.showsLine).toBe(showsLine);
    expect(drawn.label).toBe(label);
    expect(drawn.pieces).toBe(pieces);
  });

  it('hangs on cork and takes its own colour and width, else the theme width', () => {
    const drawn = restingThread(input({ theme: THEMES.crime, thread: threadBetween('t', 'a', 'b', { color: '#123456', layer: 'above' }) }));
    expect(drawn.sag).toBe(true);
    expect(drawn.path[3]).toBeGreaterThan((drawn.path[1] + drawn.path[5]) / 2);
    expect(drawn.color).toBe('#123456');
    expect(drawn.width).toBe(THEMES.crime.connection.width);
    expect(restingThread(input({ thread: threadBetween('t', 'a', 'b', { width: 7 }) })).width).toBe(7);
  });

  it('reports a pin on an end card with anchors, in the passes that draw the line', () => {
    const anchored = { ...left, anchors: ['e' as const] };
    const drawn = restingThread(input({ from: anchored }));
    expect(drawn.pins).toEqual([{ elId: 'a', p: { x: drawn.path[0], y: drawn.path[1] } }]);
    expect(restingThread(input({ from: anchored }, 'decor')).pins).toEqual([]);
  });

  it('is kept while nothing it depends on changes, and made again when an end card’s note hangs', () => {
    const base = input();
    const first = cachedRestingThread(base);
    expect(cachedRestingThread({ ...base, notes: {} })).toBe(first);
    const hung = cachedRestingThread({ ...base, notes: { a: { top: 90, width: 160, height: 80, angle: 1 } } });
    expect(hung).not.toBe(first);
    expect(hung.pins.map((pin) => pin.elId)).toEqual(['a']);
  });
});

describe('isRestingDrawable', () => {
  const windowCard = mapWindowAt('w', 'map-1', { x: 0, y: 0 });
  it.each([
    ['a plain thread', threadBetween('t', 'a', 'b'), left, true],
    ['a thread with a note', threadBetween('t', 'a', 'b', { note: 'Sprawdzić' }), left, false],
    ['a thread with a blank note', threadBetween('t', 'a', 'b', { note: '  ' }), left, true],
    ['a thread to an item inside a window', threadBetween('t', 'w', 'b', { fromItem: 'shape-1' }), windowCard, false],
    ['a thread with an item on a card that is no window', threadBetween('t', 'a', 'b', { fromItem: 'shape-1' }), left, true],
  ])('%s: %s', (_name, thread, from, expected) => {
    expect(isRestingDrawable(thread, from, right)).toBe(expected);
  });
});
