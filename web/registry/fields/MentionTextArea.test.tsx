// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { newPerson, newPlace } from '../../model/recordFactories';
import { personsStore } from '../personsStore';
import { placesStore } from '../placesStore';
import { byId } from '../registryStoreKit';
import { MentionTextArea } from './MentionTextArea';

interface Options {
  initial?: string;
  maxLength?: number;
}

function setup({ initial = '', maxLength }: Options = {}) {
  const changes = vi.fn();
  const callerKeys = vi.fn();
  const dialogKeys = vi.fn();
  const documentKeys = vi.fn();
  document.addEventListener('keydown', documentKeys);
  function Host() {
    const [value, setValue] = useState(initial);
    return (
      <div role="dialog" onKeyDown={(event) => dialogKeys(event.key)}>
        <MentionTextArea
          aria-label="Notatka"
          value={value}
          maxLength={maxLength}
          onKeyDown={(event) => callerKeys(event.key)}
          onValueChange={(text, personId, pick) => {
            changes(text, personId, pick);
            setValue(text);
          }}
        />
      </div>
    );
  }
  render(<Host />);
  const area = screen.getByRole('textbox', { name: 'Notatka' }) as HTMLTextAreaElement;
  const type = (text: string) => fireEvent.change(area, { target: { value: text } });
  const key = (name: string, init: Record<string, unknown> = {}) => fireEvent.keyDown(area, { key: name, ...init });
  const stop = () => document.removeEventListener('keydown', documentKeys);
  return { area, type, key, changes, callerKeys, dialogKeys, documentKeys, stop };
}

const list = () => screen.queryByRole('listbox');
const rowTexts = () => screen.queryAllByRole('option').map((row) => row.textContent);
const highlighted = () => screen.getAllByRole('option').find((row) => row.getAttribute('aria-selected') === 'true')?.textContent;

let stops: Array<() => void> = [];
const tracked = (options?: Options) => {
  const view = setup(options);
  stops.push(view.stop);
  return view;
};

beforeEach(() => {
  personsStore.setState({
    persons: byId([
      newPerson({ id: 'jk', firstName: 'Jan', lastName: 'Kowalski', family: 'Ballasowie' }),
      newPerson({ id: 'jn', firstName: 'Janina', lastName: 'Nowak' }),
      ...Array.from({ length: 8 }, (_, i) => newPerson({ id: `p${i}`, firstName: `Osoba${i}` })),
    ]),
  });
  placesStore.setState({ places: byId([newPlace({ id: 'bar', name: 'Bar', icon: '🍺' }), newPlace({ id: 'bm', name: 'Bazar' })]) });
});

afterEach(() => {
  cleanup();
  stops.forEach((stop) => stop());
  stops = [];
});

describe('MentionTextArea', () => {
  it('lists the first 8 persons for "@" alone and nothing for "!" alone', () => {
    const { type } = tracked();
    type('@');
    expect(list()?.getAttribute('aria-label')).toBe('Osoby');
    expect(rowTexts()).toEqual([
      'Jan Kowalski · Ballasowie',
      'Janina Nowak',
      'Osoba0',
      'Osoba1',
      'Osoba2',
      'Osoba3',
      'Osoba4',
      'Osoba5',
    ]);
    type('!');
    expect(list()).toBeNull();
    type('!B');
    expect(list()?.getAttribute('aria-label')).toBe('Miejsca');
    expect(rowTexts()).toEqual(['🍺 Bar', '📌 Bazar', '+ Nowe miejsce „B”']);
  });

  it('inserts the person taken with Enter, with one space and the caret after it', () => {
    const { area, type, key, changes, callerKeys } = tracked();
    type('x @Ja');
    expect(key('Enter')).toBe(false);
    expect(area.value).toBe('x @Jan Kowalski ');
    expect(area.selectionStart).toBe(16);
    expect(changes).toHaveBeenLastCalledWith('x @Jan Kowalski ', 'jk', { kind: 'person', id: 'jk' });
    expect(callerKeys).not.toHaveBeenCalled();
    // The inserted mention opens no list again.
    expect(list()).toBeNull();
  });

  it('closes only the list on Escape; a second Escape reaches the dialog', () => {
    const { type, key, dialogKeys, documentKeys, callerKeys } = tracked();
    type('@Ja');
    expect(key('Escape')).toBe(false);
    expect(list()).toBeNull();
    expect(dialogKeys).not.toHaveBeenCalled();
    expect(documentKeys).not.toHaveBeenCalled();
    expect(callerKeys).not.toHaveBeenCalled();
    // Typing on after the suppressed trigger keeps the list closed.
    type('@Jan');
    expect(list()).toBeNull();
    key('Escape');
    expect(dialogKeys).toHaveBeenCalledWith('Escape');
    expect(callerKeys).toHaveBeenCalledWith('Escape');
    // A new trigger opens the list again.
    type('@Jan i @O');
    expect(rowTexts()).toHaveLength(8);
  });

  it('moves the highlight with the arrow keys, wrapping at both ends', () => {
    const { area, type, key } = tracked();
    type('@Ja');
    expect(highlighted()).toBe('Jan Kowalski · Ballasowie');
    expect(key('ArrowUp')).toBe(false);
    expect(highlighted()).toBe('Janina Nowak');
    key('ArrowDown');
    expect(highlighted()).toBe('Jan Kowalski · Ballasowie');
    key('ArrowDown');
    key('Tab');
    expect(area.value).toBe('@Janina Nowak ');
  });

  it('takes a place on Enter only for a query of two letters that begins its name, or after the arrows', () => {
    const { area, type, key, callerKeys } = tracked();
    type('!B');
    expect(key('Enter')).toBe(true);
    expect(callerKeys).toHaveBeenCalledWith('Enter');
    type('!Ba');
    key('Enter');
    expect(area.value).toBe('!Bar ');
    // Emptied, the text holds no trigger: the inserted mention's suppression ends.
    type('');
    type('!B');
    key('ArrowDown');
    key('ArrowUp');
    key('Enter');
    expect(area.value).toBe('!Bar ');
  });

  it('lets Ctrl+Enter and Shift+Enter through to the caller', () => {
    const { area, type, key, callerKeys } = tracked();
    type('@Ja');
    expect(key('Enter', { ctrlKey: true })).toBe(true);
    key('Enter', { shiftKey: true });
    expect(callerKeys.mock.calls).toEqual([['Enter'], ['Enter']]);
    expect(area.value).toBe('@Ja');
  });

  it('does not insert a suggestion that would pass the maximum length', () => {
    const { area, type, key, changes } = tracked({ maxLength: 10 });
    type('x @Ja');
    changes.mockClear();
    key('Enter');
    expect(area.value).toBe('x @Ja');
    expect(changes).not.toHaveBeenCalled();
  });

  it('takes a row pressed with the mouse without taking the focus from the text', () => {
    const { area, type } = tracked();
    area.focus();
    type('Spotkanie z @now');
    const row = screen.getByRole('option', { name: 'Janina Nowak' });
    expect(fireEvent.mouseDown(row)).toBe(false);
    expect(area.value).toBe('Spotkanie z @Janina Nowak ');
    expect(document.activeElement).toBe(area);
  });

  it('creates the new place of the new-place row at once', () => {
    const { area, type, key, changes } = tracked();
    type('!Stary Dom');
    key('ArrowDown');
    key('ArrowDown');
    act(() => {
      key('Enter');
    });
    expect(area.value).toBe('!Stary Dom ');
    const made = Object.values(placesStore.getState().places).find((place) => place.name === 'Stary Dom');
    expect(made).toBeDefined();
    expect(changes).toHaveBeenLastCalledWith('!Stary Dom ', undefined, { kind: 'place', id: made?.id });
  });

  it('hands every key to the caller while the list is closed', () => {
    const { type, key, callerKeys } = tracked();
    type('zwykły tekst');
    key('Enter');
    key('Escape');
    key('ArrowDown');
    expect(callerKeys.mock.calls).toEqual([['Enter'], ['Escape'], ['ArrowDown']]);
  });
});
