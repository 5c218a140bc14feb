// The pure parts of the board canvas: culling, the marquee, the background
// area, export regions, dragged positions, drops, ratio rules and thread focus.
import { describe, expect, it } from 'vitest';
import type { BoardElement, CardElement } from '../../model/boardRecords';
import { newConnection, newNote, newPhoto } from '../../model/elementFactories';
import { threadFocus } from '../../threads/threadFocus';
import { backgroundArea } from './backgroundArea';
import { splitDroppedFiles } from './canvasDrop';
import { boundingRect, cullCards, cullThreads, idsMeeting, viewRect } from './cullCards';
import { isClick, marqueeHits, marqueeSelection } from './marqueeSelection';
import { shouldWarnNewerVersion } from './newerVersionNotice';
import { keepsRatio, refuseSmallBox } from './SelectionTransformer';
import { moveElements } from './useElementGestures';
import { exportRegion } from './usePointerOperations';

const note = (id: string, x: number, y: number, extra: Partial<CardElement> = {}): CardElement =>
  ({ ...newNote({ x, y }, 'caveat'), id, ...extra }) as CardElement;

describe('culling', () => {
  const view = { x: 0, y: 0, scale: 1 };
  const size = { width: 1000, height: 800 };

  it('mounts the cards near the view, the kept ones, and those whose slip hangs into it', () => {
    const cards = [
      note('in', 100, 100),
      note('margin', 1100, 100),
      note('far', 5000, 100),
      note('kept', 9000, 9000),
      // Its note slip hangs below the card into the view.
      note('above', 100, -500, { note: 'Sprawdzić.' }),
      note('aboveBare', 100, -500),
    ];
    const shown = cullCards(cards, viewRect(view, size, 0.25), new Set(['kept']));
    expect(shown.map((card) => card.id)).toEqual(['in', 'margin', 'kept', 'above']);
  });

  it('draws the threads that may cross the view, even between two cards outside it', () => {
    const cards = new Map(
      [
        note('in', 100, 100),
        note('leftFar', -5000, 300),
        note('rightFar', 6000, 300),
        note('farA', 5000, 5000),
        note('farB', 6000, 5000),
        // A hanging thread between these sags down into the view: the chord is 4000 long.
        note('highL', -2000, -250),
        note('highR', 2000, -250),
      ].map((card) => [card.id, card]),
    );
    const thread = (id: string, fromId: string, toId: string) => ({ id, fromId, toId });
    const threads = [
      thread('touchesView', 'in', 'farA'),
      thread('across', 'leftFar', 'rightFar'),
      thread('outside', 'farA', 'farB'),
      thread('kept', 'farB', 'farA'),
      thread('sagging', 'highL', 'highR'),
      thread('missingEnd', 'farA', 'gone'),
    ];
    const shown = cullThreads(threads, cards, viewRect(view, size), new Set(['kept']));
    expect(shown.map((t) => t.id)).toEqual(['touchesView', 'across', 'kept', 'sagging', 'missingEnd']);
  });

  it('finds whatever meets any export region, wherever the view is', () => {
    const cards = [note('first', 20000, 0), note('second', -9000, 7000), note('between', 0, 0)];
    const placed = new Map(cards.map((card) => [card.id, card]));
    const threads = [
      { id: 'joins', fromId: 'first', toId: 'second' },
      { id: 'local', fromId: 'between', toId: 'between' },
    ];
    const regions = [
      { x: 20100, y: 50, width: 10, height: 10 },
      { x: -9000, y: 7000, width: 8, height: 8 },
    ];
    expect([...idsMeeting(cards, threads, placed, regions)].sort()).toEqual(['first', 'joins', 'second']);
    expect(boundingRect([{ x: 0, y: 0, width: 10, height: 10 }, ...regions])).toEqual({ x: -9000, y: 0, width: 29110, height: 7008 });
  });

  it('widens the view by the margin at any scale', () => {
    expect(viewRect({ x: -200, y: 100, scale: 2 }, size, 0.5)).toEqual({ x: -150, y: -250, width: 1000, height: 800 });
  });
});

describe('marquee', () => {
  it.each([
    [{ x: 10, y: 10 }, { x: 12, y: 11.9 }, true],
    [{ x: 10, y: 10 }, { x: 13, y: 10 }, false],
  ])('a press at %o and a release at %o is a click: %s', (a, b, click) => {
    expect(isClick(a, b)).toBe(click);
  });

  it('hits the cards whose rotated bounds overlap, never threads, in board order', () => {
    const elements: BoardElement[] = [
      note('edge', 200, 0),
      { ...newConnection('a', 'b'), id: 't' },
      note('turned', 400, 0, { rotation: 90 }),
      note('inside', 50, 50),
    ];
    // Up to x = 200: "edge" only touches. The turned note reaches left to x = 240.
    expect(marqueeHits(elements, { x: 0, y: 0 }, { x: 200, y: 100 })).toEqual(['inside']);
    expect(marqueeHits(elements, { x: 250, y: 100 }, { x: 0, y: 0 })).toEqual(['edge', 'turned', 'inside']);
  });

  it('adds the new hits after the old selection with Shift, replaces it without', () => {
    expect(marqueeSelection(['a', 'b'], ['c', 'a'], true)).toEqual(['a', 'b', 'c']);
    expect(marqueeSelection(['a', 'b'], ['c', 'a'], false)).toEqual(['c', 'a']);
  });
});

describe('background', () => {
  it.each([
    ['at the origin', { x: 0, y: 0, scale: 1 }, { x: -160, y: -160, width: 1000 + 320, height: 800 + 320 }],
    ['panned off a tile multiple', { x: -170, y: 30, scale: 1 }, { x: 0, y: -320, width: 1320, height: 1120 }],
    ['zoomed out', { x: 0, y: 0, scale: 0.5 }, { x: -160, y: -160, width: 2320, height: 1920 }],
  ])('covers the view snapped to tiles, one tile out and two wider: %s', (_label, viewport, expected) => {
    expect(backgroundArea(viewport, { width: 1000, height: 800 }, 160)).toEqual(expected);
  });

  it('takes in export regions beyond the view', () => {
    const area = backgroundArea({ x: 0, y: 0, scale: 1 }, { width: 1000, height: 800 }, 256, [
      { x: -700, y: 100, width: 50, height: 2000 },
    ]);
    expect(area).toEqual({ x: -1024, y: -256, width: 1700 + 512, height: 2100 + 512 });
  });
});

describe('export regions', () => {
  it.each([
    [{ x: 10, y: 10 }, { x: 17, y: 50 }, null],
    [{ x: 10.4, y: 10 }, { x: 2.2, y: 18 }, { x: 2, y: 10, width: 8, height: 8 }],
    // Rounded, the width is 8 − 1 = 7.
    [{ x: 0.5, y: 0 }, { x: 8.4, y: 8 }, null],
    [{ x: -3, y: -3 }, { x: 5, y: 5.5 }, { x: -3, y: -3, width: 8, height: 9 }],
  ])('turns %o to %o into %o', (a, b, expected) => {
    expect(exportRegion(a, b)).toEqual(expected);
  });
});

describe('dragging', () => {
  it('moves every card of the gesture by the same offset and keeps the rest as they were', () => {
    const a = note('a', 0, 0);
    const b = note('b', 100, 50);
    const c = note('c', 500, 500);
    const start = new Map([
      ['a', { x: 0, y: 0 }],
      ['b', { x: 100, y: 50 }],
    ]);
    const moved = moveElements([a, b, c], start, 30, -5);
    expect(moved.map((el) => [el.id, (el as CardElement).x, (el as CardElement).y])).toEqual([
      ['a', 30, -5],
      ['b', 130, 45],
      ['c', 500, 500],
    ]);
    expect(moved[2]).toBe(c);
    expect(moveElements([a], start, 0, 0)[0]).toBe(a);
  });
});

describe('drops', () => {
  it('splits dropped files into recordings and the rest, keeping their order', () => {
    const file = (name: string, type: string) => new File(['x'], name, { type });
    const { others, recordings } = splitDroppedFiles([
      file('a.png', 'image/png'),
      file('film.mp4', 'video/mp4'),
      file('b.jpg', 'image/jpeg'),
      file('voice.ogg', ''),
      file('notes.txt', 'text/plain'),
    ]);
    expect(others.map((entry) => entry.name)).toEqual(['a.png', 'b.jpg', 'notes.txt']);
    expect(recordings.map((entry) => entry.name)).toEqual(['film.mp4', 'voice.ogg']);
  });
});

describe('transformer rules', () => {
  const photo = (id: string) => ({ ...newPhoto({ x: 0, y: 0 }, 'img', 4, 3), id });
  const byId = (elements: BoardElement[]) => new Map(elements.map((element) => [element.id, element]));

  it.each([
    [['p'], true],
    [['p', 'q'], true],
    [['p', 'n'], false],
    [['p', 't'], false],
    [[], false],
  ])('keeps the ratio for %o: %s', (selection, keeps) => {
    const elements = byId([photo('p'), photo('q'), note('n', 0, 0), { ...newConnection('p', 'q'), id: 't' }]);
    expect(keepsRatio(selection, elements)).toBe(keeps);
  });

  it.each([
    [{ width: 24, height: 30 }, true],
    [{ width: 23.9, height: 30 }, false],
    [{ width: 40, height: 10 }, false],
    [{ width: -40, height: 30 }, false],
  ])('accepts a proposed box of %o: %s', (size, accepted) => {
    const previous = { x: 0, y: 0, width: 100, height: 100, rotation: 0 };
    const proposed = { x: 1, y: 1, rotation: 0, ...size };
    expect(refuseSmallBox(previous, proposed)).toBe(accepted ? proposed : previous);
  });
});

describe('thread focus', () => {
  const threads: BoardElement[] = [
    { ...newConnection('a', 'b'), id: 'ab' },
    { ...newConnection('c', 'a'), id: 'ca' },
    { ...newConnection('a', 'a'), id: 'aa' },
    { ...newConnection('b', 'c'), id: 'bc' },
  ];

  it('gathers the threads touching the element and their other ends; a loop counts for neither', () => {
    const focus = threadFocus('a', threads);
    expect(focus?.id).toBe('a');
    expect([...(focus?.strings ?? [])]).toEqual(['ab', 'ca']);
    expect([...(focus?.others ?? [])]).toEqual(['b', 'c']);
  });

  it('is null without a focus or without threads to other elements', () => {
    expect(threadFocus(null, threads)).toBeNull();
    expect(threadFocus('z', threads)).toBeNull();
    expect(threadFocus('a', [threads[2]])).toBeNull();
  });
});

describe('newer elements notice', () => {
  it('asks once per board and only when it holds elements of a newer version', () => {
    expect(shouldWarnNewerVersion({ id: 'plain' })).toBe(false);
    expect(shouldWarnNewerVersion({ id: 'empty', extraElements: [] })).toBe(false);
    expect(shouldWarnNewerVersion({ id: 'new', extraElements: [{ kind: 'x' }] })).toBe(true);
    expect(shouldWarnNewerVersion({ id: 'new', extraElements: [{ kind: 'x' }] })).toBe(false);
  });
});
