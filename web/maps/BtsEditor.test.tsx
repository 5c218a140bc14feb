// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import type { BtsStation } from '../model/registryRecords';
import { BtsEditor } from './BtsEditor';
import { btsStore } from './btsStore';

const station = (id: string, extra: Partial<BtsStation> = {}): BtsStation => ({
  id,
  name: id,
  center: { x: 100, y: 200 },
  radius: 400,
  color: '#4aa3ff',
  ...extra,
});
const bts = () => btsStore.getState();
const stationOf = (id: string) => bts().stations.find((s) => s.id === id);
const field = (name: string) => screen.getByRole('textbox', { name }) as HTMLInputElement;
const alertText = () => screen.queryByRole('alert')?.textContent ?? null;
const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;

function open(stations: BtsStation[] = [station('a'), station('b', { name: '' })]) {
  btsStore.setState({ stations });
  const onClose = vi.fn();
  render(<BtsEditor onClose={onClose} />);
  return onClose;
}

function choose(name: string) {
  fireEvent.click(within(screen.getByRole('list', { name: 'Lista stacji' })).getByRole('button', { name }));
}

beforeAll(() => {
  // The canvas measures itself; here it stays unmeasured and draws nothing.
  globalThis.ResizeObserver ??= class {
    observe() {}
    unobserve() {}
    disconnect() {}
  } as unknown as typeof ResizeObserver;
});
beforeEach(() => {
  btsStore.setState({ stations: [] });
  bts().clearHistory();
});
afterEach(async () => {
  cleanup();
  await bts().flush();
});

describe('BtsEditor', () => {
  it('clears the station history when it opens and when it closes', () => {
    btsStore.setState({ stations: [station('a')] });
    bts().updateStation('a', { name: 'przed' });
    expect(bts().canUndo()).toBe(true);
    render(<BtsEditor onClose={() => undefined} />);
    expect(bts().canUndo()).toBe(false);
    expect(button('Cofnij').disabled).toBe(true);
    choose('przed');
    fireEvent.change(field('Nazwa'), { target: { value: 'w edytorze' } });
    expect(button('Cofnij').disabled).toBe(false);
    cleanup();
    expect(bts().canUndo()).toBe(false);
  });

  it('lists the stations ("BTS" for an empty name), the empty list and the limit', () => {
    open();
    expect(screen.getByRole('heading', { name: 'Stacje (2)' })).toBeTruthy();
    const names = within(screen.getByRole('list', { name: 'Lista stacji' }))
      .getAllByRole('button')
      .map((b) => b.textContent);
    expect(names).toEqual(['a', 'BTS']);
    expect(screen.queryByText('Osiągnięto limit 500 stacji BTS.')).toBeNull();
    act(() => btsStore.setState({ stations: [] }));
    expect(screen.getByText('Brak stacji. Wybierz „Dodaj stację” (S) i kliknij na mapie.')).toBeTruthy();
    act(() => btsStore.setState({ stations: Array.from({ length: 500 }, (_, i) => station(`s${i}`)) }));
    expect(screen.getByText('Osiągnięto limit 500 stacji BTS.')).toBeTruthy();
  });

  it('choosing a station presses it and shows its panel; a station taken away is no longer chosen', () => {
    open();
    choose('a');
    expect(screen.getByRole('button', { name: 'a', pressed: true })).toBeTruthy();
    expect(field('Nazwa').value).toBe('a');
    act(() => bts().removeStation('a'));
    expect(screen.queryByRole('region', { name: 'Stacja' })).toBeNull();
    act(() => bts().undo());
    expect(screen.queryByRole('region', { name: 'Stacja' })).toBeNull();
  });
});

describe('BtsStationPanel', () => {
  it('a radius typed as 12.5 or 12,5 is stored as 13 and the field then shows 13', () => {
    open();
    choose('a');
    for (const typed of ['12.5', '12,5']) {
      act(() => bts().updateStation('a', { radius: 400 }));
      fireEvent.change(field('Promień'), { target: { value: typed } });
      expect(stationOf('a')?.radius).toBe(13);
      expect(field('Promień').value).toBe('13');
      expect(alertText()).toBeNull();
    }
  });

  it.each([
    ['Promień', '9', 'Promień: podaj liczbę od 10 do 5000.'],
    ['Promień', '5000.4', 'Promień: podaj liczbę od 10 do 5000.'],
    ['Promień', '5001', 'Promień: podaj liczbę od 10 do 5000.'],
    ['X', '', 'X: podaj liczbę.'],
    ['Y', 'pół', 'Y: podaj liczbę.'],
  ])('%s typed as %j shows its message and keeps the station as it was', (name, typed, message) => {
    open();
    choose('a');
    fireEvent.change(field(name), { target: { value: typed } });
    expect(stationOf('a')).toEqual(station('a'));
    expect(field(name).value).toBe(typed);
    expect(field(name).getAttribute('aria-invalid')).toBe('true');
    expect(alertText()).toBe(message);
  });

  it('joins the messages of two fields, and a good text clears its own', () => {
    open();
    choose('a');
    fireEvent.change(field('X'), { target: { value: '' } });
    fireEvent.change(field('Promień'), { target: { value: '1' } });
    expect(alertText()).toBe('X: podaj liczbę. Promień: podaj liczbę od 10 do 5000.');
    fireEvent.change(field('X'), { target: { value: '-12,5' } });
    expect(stationOf('a')?.center).toEqual({ x: -12.5, y: 200 });
    expect(field('X').getAttribute('aria-invalid')).toBe('false');
    expect(alertText()).toBe('Promień: podaj liczbę od 10 do 5000.');
  });

  it('a change from elsewhere resets a field in error to the station value', () => {
    open();
    choose('a');
    fireEvent.change(field('X'), { target: { value: '' } });
    act(() => bts().updateStation('a', { center: { x: 7, y: 200 } }));
    expect(field('X').value).toBe('7');
    expect(alertText()).toBeNull();
  });

  it('records the first change after opening or after a blur; later changes join it', () => {
    open();
    choose('a');
    fireEvent.change(field('Nazwa'), { target: { value: 'Wie' } });
    fireEvent.change(field('Nazwa'), { target: { value: 'Wieża' } });
    fireEvent.change(field('X'), { target: { value: '150' } });
    fireEvent.blur(field('X'));
    fireEvent.change(field('Promień'), { target: { value: '800' } });
    expect(stationOf('a')).toMatchObject({ name: 'Wieża', center: { x: 150, y: 200 }, radius: 800 });
    act(() => bts().undo());
    expect(stationOf('a')).toMatchObject({ name: 'Wieża', center: { x: 150, y: 200 }, radius: 400 });
    act(() => bts().undo());
    expect(stationOf('a')).toEqual(station('a'));
    expect(bts().canUndo()).toBe(false);
  });

  it('"Kolor" sets the colour and "Usuń" removes the station', () => {
    open();
    choose('a');
    fireEvent.change(screen.getByLabelText('Kolor'), { target: { value: '#ff0000' } });
    expect(stationOf('a')?.color).toBe('#ff0000');
    fireEvent.click(button('Usuń'));
    expect(stationOf('a')).toBeUndefined();
  });
});

describe('the keys of the editor', () => {
  const press = (key: string, init: KeyboardEventInit = {}, target: EventTarget = document.body) => {
    const event = new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true, ...init });
    act(() => {
      target.dispatchEvent(event);
    });
    return event;
  };

  it('V and S choose the tools, Delete removes the chosen station, Ctrl+Z and Ctrl+Y undo and redo; none goes further', () => {
    open();
    const behind = vi.fn();
    document.addEventListener('keydown', behind);
    choose('a');
    expect(press('s').defaultPrevented).toBe(true);
    expect(button('Dodaj stację').getAttribute('aria-pressed')).toBe('true');
    press('v');
    expect(button('Zaznacz').getAttribute('aria-pressed')).toBe('true');
    press('Delete');
    expect(stationOf('a')).toBeUndefined();
    press('z', { ctrlKey: true });
    expect(stationOf('a')).toBeDefined();
    press('y', { ctrlKey: true });
    expect(stationOf('a')).toBeUndefined();
    press('z', { ctrlKey: true, shiftKey: true });
    press('z', { metaKey: true });
    expect(stationOf('a')).toBeDefined();
    expect(behind).not.toHaveBeenCalled();
    document.removeEventListener('keydown', behind);
  });

  it('in a field only Escape answers, and it closes the editor', () => {
    const onClose = open();
    choose('a');
    const name = field('Nazwa');
    expect(press('Delete', {}, name).defaultPrevented).toBe(false);
    press('s', {}, name);
    expect(stationOf('a')).toBeDefined();
    expect(button('Zaznacz').getAttribute('aria-pressed')).toBe('true');
    const behind = vi.fn();
    name.addEventListener('keydown', behind);
    expect(press('Escape', {}, name).defaultPrevented).toBe(true);
    expect(behind).not.toHaveBeenCalled();
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('Ctrl+S and Alt+V are left to others', () => {
    open();
    expect(press('s', { ctrlKey: true }).defaultPrevented).toBe(false);
    expect(press('v', { altKey: true }).defaultPrevented).toBe(false);
    expect(button('Zaznacz').getAttribute('aria-pressed')).toBe('true');
  });
});

describe('Space in the editor', () => {
  const space = (type: 'keydown' | 'keyup', target: EventTarget) => {
    const event = new KeyboardEvent(type, { key: ' ', code: 'Space', bubbles: true, cancelable: true });
    act(() => {
      target.dispatchEvent(event);
    });
    return event;
  };

  it('is held over the map, not while a button or a field has the focus', () => {
    open();
    const done = button('Gotowe');
    expect(document.activeElement).toBe(done);
    expect(space('keydown', done).defaultPrevented).toBe(false);
    expect(space('keydown', document.body).defaultPrevented).toBe(true);
    space('keyup', document.body);
    choose('a');
    expect(space('keydown', field('Nazwa')).defaultPrevented).toBe(false);
  });
});
