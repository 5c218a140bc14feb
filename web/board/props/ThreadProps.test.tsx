// @vitest-environment jsdom
import { act, cleanup, fireEvent, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { ConnectionElement } from '../../model/boardRecords';
import { workspaceStore } from '../../model/workspaceStore';
import { setTheme } from '../../ui/theme';
import { activate, activeBoard, boardOf, noteAt, person, place, seedRegistry, threadBetween } from '../../threads/threadFixtures';
import { threadStyleStore } from '../../threads/threadStyleStore';
import { renderFor, undoAll } from './propsFixtures';
import { ThreadProps } from './ThreadProps';
import { customColorValue, threadSwatches } from './ThreadStyleProps';

const thread = (id = 't'): ConnectionElement => activeBoard().elements.find((e) => e.id === id) as ConnectionElement;
const labelField = () => screen.getByRole('textbox', { name: 'Etykieta' }) as HTMLTextAreaElement;
const pressed = (name: string) => screen.getByRole('button', { name }).getAttribute('aria-pressed');

beforeEach(() => {
  setTheme('pd');
  threadStyleStore.setState({}, true);
  seedRegistry({ persons: [person('jan', 'Jan', 'Kowalski')], places: [place('bar', 'Bar')] });
  activate(
    boardOf([
      noteAt('a'),
      noteAt('b'),
      threadBetween('t', 'a', 'b', { color: '#1F6FD0', width: 3 }),
      threadBetween('u', 'a', 'b', { color: '#123abc' }),
    ]),
  );
});

afterEach(cleanup);

describe('threadSwatches', () => {
  it.each([
    ['a colour of the row', '#c0392b', '#1F6FD0', 12],
    ['an own colour beside the row', '#c0392b', '#123abc', 13],
    ['the crime theme colour and an own colour', '#a3141b', 'red', 13],
    ['a theme colour outside the row', '#000001', '#000001', 13],
    ['theme and own colour differing only in case', '#ABCDEF', '#abcdef', 13],
  ])('%s', (_what, themeColor, own, count) => {
    const swatches = threadSwatches(themeColor, own);
    expect(swatches).toHaveLength(count);
    expect(swatches.slice(0, 12).map((s) => s.name)[0]).toBe('czerwony');
    expect(swatches.filter((s) => s.value.toLowerCase() === own.toLowerCase())).toHaveLength(1);
  });

  it.each([
    ['#1F6FD0', '#1f6fd0'],
    ['#abc', '#c0392b'],
    ['red', '#c0392b'],
    ['#12345678', '#c0392b'],
  ])('the custom colour input of %s shows %s', (color, shown) => {
    expect(customColorValue(color)).toBe(shown);
  });
});

describe('ThreadProps colour', () => {
  it('presses the swatch of the thread colour, letter case ignored, and adds the own colour once', () => {
    renderFor(ThreadProps, 'u');
    const row = screen.getByRole('group', { name: 'Kolor nitki' });
    expect(row.querySelectorAll('button.swatch')).toHaveLength(13);
    expect(pressed('Kolor #123abc')).toBe('true');
    expect(screen.getByRole('button', { name: 'Kolor #123abc' }).title).toBe('#123abc');
    expect(pressed('Kolor czerwony')).toBe('false');
    cleanup();
    renderFor(ThreadProps, 't');
    expect(pressed('Kolor niebieski')).toBe('true');
    expect(screen.getByRole('group', { name: 'Kolor nitki' }).querySelectorAll('button.swatch')).toHaveLength(12);
  });

  it('a colour typed in "Własny…" and then a swatch click give two steps', () => {
    renderFor(ThreadProps, 't');
    const custom = screen.getByLabelText('Własny kolor nitki') as HTMLInputElement;
    expect(custom.value).toBe('#1f6fd0');
    fireEvent.change(custom, { target: { value: '#111111' } });
    fireEvent.change(custom, { target: { value: '#222222' } });
    expect(thread().color).toBe('#222222');
    expect(threadStyleStore.getState().color).toBe('#222222');
    fireEvent.blur(custom);
    fireEvent.click(screen.getByRole('button', { name: 'Kolor zielony' }));
    expect(thread().color).toBe('#2f6b3a');
    expect(threadStyleStore.getState().color).toBe('#2f6b3a');
    act(() => workspaceStore.getState().undo());
    expect(thread().color).toBe('#222222');
    expect(undoAll()).toBe(1);
    expect(thread().color).toBe('#1F6FD0');
  });

  it('a swatch click on the current colour still makes a step', () => {
    renderFor(ThreadProps, 't');
    fireEvent.click(screen.getByRole('button', { name: 'Kolor niebieski' }));
    expect(undoAll()).toBe(1);
  });
});

describe('ThreadProps width', () => {
  it('"Domyślna" names the theme width and removes the width from the thread and the new threads', () => {
    threadStyleStore.setState({ width: 6, color: '#2b2f36' });
    renderFor(ThreadProps, 't');
    const standard = screen.getByRole('button', { name: 'Domyślna' });
    expect(standard.title).toBe('Domyślna (2 px, wg motywu)');
    expect(standard.getAttribute('aria-pressed')).toBe('false');
    expect(screen.getByText(/Grubość \(px\): 3/)).toBeTruthy();
    fireEvent.click(standard);
    expect('width' in thread()).toBe(false);
    expect(threadStyleStore.getState()).toEqual({ color: '#2b2f36' });
    expect(pressed('Domyślna')).toBe('true');
    expect(screen.getByText(/Grubość \(px\): 2/)).toBeTruthy();
  });

  it('a named width sets it on the thread and for new threads, pressed when equal', () => {
    renderFor(ThreadProps, 't');
    const thick = screen.getByRole('button', { name: 'Gruba' });
    expect(thick.title).toBe('Gruba (4 px)');
    fireEvent.click(thick);
    expect(thread().width).toBe(4);
    expect(threadStyleStore.getState().width).toBe(4);
    expect(pressed('Gruba')).toBe('true');
    expect(pressed('Normalna')).toBe('false');
  });

  it('the slider makes one step per key release', () => {
    renderFor(ThreadProps, 't');
    const slider = screen.getByRole('slider', { name: 'Grubość suwak' });
    expect(slider.getAttribute('min')).toBe('1');
    expect(slider.getAttribute('max')).toBe('8');
    expect(slider.getAttribute('step')).toBe('0.5');
    // A held key repeats its changes before one release.
    fireEvent.keyDown(slider, { key: 'ArrowRight' });
    fireEvent.change(slider, { target: { value: '3.5' } });
    fireEvent.change(slider, { target: { value: '4' } });
    fireEvent.keyUp(slider, { key: 'ArrowRight' });
    fireEvent.keyDown(slider, { key: 'ArrowRight' });
    fireEvent.change(slider, { target: { value: '4.5' } });
    fireEvent.keyUp(slider, { key: 'ArrowRight' });
    expect(thread().width).toBe(4.5);
    expect(threadStyleStore.getState().width).toBe(4.5);
    act(() => workspaceStore.getState().undo());
    expect(thread().width).toBe(4);
    expect(undoAll()).toBe(1);
    expect(thread().width).toBe(3);
  });

  it('a pointer drag on the slider is one step', () => {
    renderFor(ThreadProps, 't');
    const slider = screen.getByRole('slider', { name: 'Grubość suwak' });
    fireEvent.change(slider, { target: { value: '5' } });
    fireEvent.change(slider, { target: { value: '6' } });
    fireEvent.pointerUp(slider);
    expect(undoAll()).toBe(1);
  });
});

describe('ThreadProps layer', () => {
  it('applies to the whole selection when it holds the thread, else to the thread alone', () => {
    renderFor(ThreadProps, 't');
    expect(pressed('Automatycznie')).toBe('true');
    act(() => workspaceStore.getState().setSelection(['u']));
    fireEvent.click(screen.getByRole('button', { name: 'Nad kartami' }));
    expect(thread('t').layer).toBe('above');
    expect(thread('u').layer).toBeUndefined();
    expect(pressed('Nad kartami')).toBe('true');
    act(() => workspaceStore.getState().setSelection(['t', 'u', 'a']));
    fireEvent.click(screen.getByRole('button', { name: 'Pod kartami' }));
    expect([thread('t').layer, thread('u').layer]).toEqual(['below', 'below']);
    expect(screen.getByRole('group', { name: 'Nitka względem kart' }).querySelectorAll('button')).toHaveLength(4);
  });
});

describe('ThreadProps label', () => {
  it('turns line breaks into spaces, keeps mentions and is one step per visit', () => {
    renderFor(ThreadProps, 't');
    const field = labelField();
    expect(field.rows).toBe(1);
    expect(field.className).toContain('string-label');
    act(() => field.focus());
    fireEvent.change(field, { target: { value: 'widziany' } });
    fireEvent.change(field, { target: { value: 'widziany\nz @Jan Kowalski w !Bar' } });
    expect(thread().label).toBe('widziany z @Jan Kowalski w !Bar');
    expect(thread().mentions).toEqual(['jan']);
    expect(thread().places).toEqual(['bar']);
    fireEvent.blur(field);
    fireEvent.change(field, { target: { value: 'inna' } });
    expect(undoAll()).toBe(2);
    expect(thread().label).toBe('');
  });

  it.each([
    [{}, true],
    [{ shiftKey: true }, false],
    [{ ctrlKey: true }, false],
    [{ metaKey: true }, false],
    [{ isComposing: true }, false],
  ])('Enter with %o leaves the field: %s', (keys, leaves) => {
    renderFor(ThreadProps, 't');
    const field = labelField();
    act(() => field.focus());
    const event = new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true, ...keys });
    act(() => {
      field.dispatchEvent(event);
    });
    expect(document.activeElement === field).toBe(!leaves);
    expect(event.defaultPrevented).toBe(leaves);
  });
});
