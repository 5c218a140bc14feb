import { describe, expect, it } from 'vitest';
import { threadDragOutcome, toolClickOutcome } from './threadOutcomes';

const A = { id: 'A' };
const B = { id: 'B' };

describe('toolClickOutcome', () => {
  it.each([
    ['no first end', null, B, { kind: 'drag' }],
    ['the same element again', A, A, { kind: 'drag' }],
    ['the window of the first item', { id: 'W', item: 'x' }, { id: 'W' }, { kind: 'drag' }],
    ['another element', A, B, { kind: 'connect', from: A, to: B }],
    ['another item of the same window', { id: 'W', item: 'x' }, { id: 'W', item: 'y' }, { kind: 'connect', from: { id: 'W', item: 'x' }, to: { id: 'W', item: 'y' } }],
  ])('%s', (_name, first, end, expected) => {
    expect(toolClickOutcome(first, end)).toEqual(expected);
  });
});

describe('threadDragOutcome', () => {
  it.each([
    ['a release on another element connects', { from: A, travel: 80, viaHandle: true }, B, { kind: 'connect', from: A, to: B }],
    ['a tool click under 6 px picks the first end', { from: A, travel: 5, viaHandle: false }, A, { kind: 'pickFirst', end: A }],
    ['a tool drag of 6 px back onto the start cancels', { from: A, travel: 6, viaHandle: false }, A, { kind: 'cancel' }],
    ['a handle click on the start cancels', { from: A, travel: 0, viaHandle: true }, A, { kind: 'cancel' }],
    ['a release on empty board cancels', { from: A, travel: 2, viaHandle: false }, null, { kind: 'cancel' }],
    ['a release on the window of the start item picks it', { from: { id: 'W', item: 'x' }, travel: 1, viaHandle: false }, { id: 'W' }, { kind: 'pickFirst', end: { id: 'W', item: 'x' } }],
  ])('%s', (_name, drag, hit, expected) => {
    expect(threadDragOutcome(drag, hit)).toEqual(expected);
  });
});
