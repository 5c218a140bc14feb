// @vitest-environment jsdom
import { cleanup, fireEvent, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { HeadingElement } from '../../model/boardRecords';
import { newHeading } from '../../model/elementFactories';
import { activate, activeBoard, boardOf } from '../../threads/threadFixtures';
import { HeadingSizeField, settledHeadingSize, typedHeadingSize } from './HeadingSizeField';
import { renderFor, undoAll } from './propsFixtures';

const size = () => (activeBoard().elements[0] as HeadingElement).size;
const field = () => screen.getByRole('spinbutton', { name: 'Rozmiar' }) as HTMLInputElement;
const type = (...texts: string[]) => {
  for (const text of texts) fireEvent.change(field(), { target: { value: text } });
};

beforeEach(() => {
  activate(boardOf([{ ...newHeading({ x: 0, y: 0 }, 'courier-prime'), id: 'h', size: 40 }]));
  renderFor(HeadingSizeField, 'h');
});

afterEach(cleanup);

describe('heading size texts', () => {
  it.each([
    ['24', 24],
    ['120', 120],
    ['23', null],
    ['121', null],
    ['50.5', null],
    ['', null],
    ['-30', null],
  ])('typed %j applies %s at once', (text, expected) => {
    expect(typedHeadingSize(text)).toBe(expected);
  });

  it.each([
    ['200', 120],
    ['3', 24],
    ['50.6', 51],
    ['', 24],
    ['abc', 24],
    ['-5', 24],
  ])('%j settles to %s', (text, expected) => {
    expect(settledHeadingSize(text)).toBe(expected);
  });
});

describe('HeadingSizeField', () => {
  it('typed 200 applies nothing while typing and 120 on blur, the visit one step', () => {
    expect(field().min).toBe('24');
    expect(field().max).toBe('120');
    type('2', '20', '200');
    expect(size()).toBe(40);
    expect(field().value).toBe('200');
    fireEvent.blur(field());
    expect(size()).toBe(120);
    expect(field().value).toBe('120');
    expect(undoAll()).toBe(1);
    expect(size()).toBe(40);
  });

  it('typed 50 applies at once; the visit with more typing stays one step', () => {
    type('5', '50');
    expect(size()).toBe(50);
    type('5', '56');
    expect(size()).toBe(56);
    fireEvent.blur(field());
    expect(size()).toBe(56);
    expect(undoAll()).toBe(1);
  });

  it('Enter settles the text and ends the step; a later visit is a new step', () => {
    type('9');
    fireEvent.keyDown(field(), { key: 'Enter' });
    expect(size()).toBe(24);
    fireEvent.blur(field());
    type('30');
    fireEvent.blur(field());
    expect(size()).toBe(30);
    expect(undoAll()).toBe(2);
  });

  it('a visit that types nothing new records nothing', () => {
    fireEvent.focus(field());
    fireEvent.blur(field());
    type('40');
    fireEvent.blur(field());
    expect(undoAll()).toBe(0);
  });
});
