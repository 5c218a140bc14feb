// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { BtsStation, MapDocument } from '../model/registryRecords';
import { BtsInfoBubble } from './BtsInfoBubble';
import { setBtsEditorOpener } from '../maps/btsEditorOpener';
import { btsStore } from '../maps/btsStore';
import { forgetHiddenMapBts } from '../maps/mapBtsCommands';
import { MapBtsButtons } from './MapBtsButtons';
import { mapEditorStore } from '../maps/mapEditorStore';
import { mapsStore, useMaps } from '../maps/mapsStore';

const station = (id: string, name = id): BtsStation => ({ id, name, center: { x: 0, y: 0 }, radius: 650, color: '#4aa3ff' });
const maps = () => mapsStore.getState();
const editor = () => mapEditorStore.getState();
let mapId = '';
const mapOf = (): MapDocument => maps().maps[mapId];

function Buttons() {
  const map = useMaps((state) => state.maps[mapId]);
  return map ? <MapBtsButtons map={map} /> : null;
}

const flyout = () => screen.queryByRole('group', { name: 'Stacje BTS na tej mapie' });
const button = (name: string) => screen.getByRole('button', { name });

let opener: ReturnType<typeof vi.fn<() => void>>;

beforeEach(() => {
  forgetHiddenMapBts();
  mapsStore.setState({ maps: {} });
  editor().reset();
  btsStore.setState({ stations: [station('a', 'Wieża'), station('b', ''), station('c', 'Maszt')] });
  mapId = maps().createMap('c');
  maps().changeMap(mapId, (map) => ({ ...map, bts: { visible: 'all' } }), { record: false });
  opener = vi.fn<() => void>();
  setBtsEditorOpener(opener);
});
afterEach(async () => {
  cleanup();
  setBtsEditorOpener(null);
  await maps().flush();
});

describe('the station buttons of the map tool bar', () => {
  it('show/hide follows what the map shows and toggles it', () => {
    render(<Buttons />);
    const hide = button('Ukryj stacje BTS');
    expect(hide.getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(hide);
    expect(mapOf().bts?.visible).toBe('none');
    const show = button('Pokaż stacje BTS');
    expect(show.getAttribute('aria-pressed')).toBe('false');
    fireEvent.click(show);
    expect(mapOf().bts?.visible).toBe('all');
  });

  it('the flyout opens with the tool "select" and closes on a second click', () => {
    render(<Buttons />);
    act(() => editor().setTool('brush'));
    const toggle = button('Stacje BTS na mapie');
    expect(toggle.getAttribute('aria-expanded')).toBe('false');
    fireEvent.click(toggle);
    expect([editor().tool, editor().btsPanel]).toEqual(['select', true]);
    expect(toggle.getAttribute('aria-expanded')).toBe('true');
    expect(toggle.parentElement?.parentElement?.contains(flyout())).toBe(true);
    fireEvent.click(toggle);
    expect(flyout()).toBeNull();
  });

  it('"Żadne" then one checkbox shows that station alone; "Wszystkie" shows all; no step enters the map history', () => {
    render(<Buttons />);
    fireEvent.click(button('Stacje BTS na mapie'));
    const group = flyout()!;
    const boxes = () => within(group).getAllByRole('checkbox') as HTMLInputElement[];
    expect(boxes().map((box) => [box.closest('label')?.textContent, box.checked])).toEqual([
      ['Wieża', true],
      ['BTS', true],
      ['Maszt', true],
    ]);
    fireEvent.click(within(group).getByRole('button', { name: 'Żadne' }));
    expect(boxes().map((box) => box.checked)).toEqual([false, false, false]);
    fireEvent.click(boxes()[2]);
    expect(mapOf().bts).toEqual({ visible: ['c'] });
    fireEvent.click(within(group).getByRole('button', { name: 'Wszystkie' }));
    expect(mapOf().bts).toEqual({ visible: 'all' });
    expect(maps().canUndo(mapId)).toBe(false);
  });

  it('a colour override belongs to this map, and "↺" removes it', () => {
    const other = maps().createMap('c');
    render(<Buttons />);
    fireEvent.click(button('Stacje BTS na mapie'));
    const group = flyout()!;
    expect(within(group).queryByRole('button', { name: 'Przywróć kolor stacji Maszt' })).toBeNull();
    const colour = within(group).getByLabelText('Kolor stacji Maszt na tej mapie') as HTMLInputElement;
    expect(colour.value).toBe('#4aa3ff');
    fireEvent.change(colour, { target: { value: '#ff00aa' } });
    expect(mapOf().bts).toEqual({ visible: 'all', colors: { c: '#ff00aa' } });
    expect(maps().maps[other].bts).toEqual({ visible: 'none' });
    expect(btsStore.getState().stations[2].color).toBe('#4aa3ff');
    expect(colour.value).toBe('#ff00aa');
    const reset = within(group).getByRole('button', { name: 'Przywróć kolor stacji Maszt' });
    expect(reset.getAttribute('title')).toBe('Przywróć kolor stacji');
    fireEvent.click(reset);
    expect(mapOf().bts).toEqual({ visible: 'all' });
    expect(maps().canUndo(mapId)).toBe(false);
  });

  it('without stations says so, and always leads to the station editor', () => {
    btsStore.setState({ stations: [] });
    render(<Buttons />);
    fireEvent.click(button('Stacje BTS na mapie'));
    expect(within(flyout()!).getByText('Brak stacji BTS.').className).toBe('bts-info');
    fireEvent.click(button('Edytuj stacje… (Ustawienia → Ustaw BTS)'));
    expect(opener).toHaveBeenCalledTimes(1);
  });
});

describe('BtsInfoBubble', () => {
  const show = (id: string) => act(() => editor().setBtsInfo({ id, x: 120, y: 80 }));

  it('shows the clicked station at the click with its radius', () => {
    render(<BtsInfoBubble />);
    show('b');
    const bubble = screen.getByRole('group', { name: 'Stacja BTS BTS' });
    expect(bubble.querySelector('strong')?.textContent).toBe('BTS');
    expect(bubble.textContent).toContain('Promień: 650');
    expect([bubble.style.left, bubble.style.top]).toEqual(['120px', '80px']);
  });

  it('shows nothing for a station that is gone', () => {
    render(<BtsInfoBubble />);
    show('zz');
    expect(document.querySelector('.bts-bubble')).toBeNull();
  });

  it('Escape closes only the bubble: nothing behind hears it', () => {
    render(<BtsInfoBubble />);
    show('a');
    const behind = vi.fn();
    document.addEventListener('keydown', behind);
    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(editor().btsInfo).toBeNull();
    expect(behind).not.toHaveBeenCalled();
    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(behind).toHaveBeenCalledTimes(1);
    document.removeEventListener('keydown', behind);
  });

  it('leaves Escape to a dialog over the map', () => {
    render(
      <>
        <BtsInfoBubble />
        <div role="dialog" aria-label="Ustawienia" />
      </>,
    );
    show('a');
    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(editor().btsInfo).not.toBeNull();
  });

  it('the editor button closes the bubble and opens the settings with the editor', () => {
    render(<BtsInfoBubble />);
    show('a');
    fireEvent.click(button('Edytuj w Ustawieniach → Ustaw BTS'));
    expect(editor().btsInfo).toBeNull();
    expect(opener).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['another tool', () => editor().setTool('line')],
    ['the station flyout', () => editor().setBtsPanel(true)],
  ])('closes with %s', (_name, act_) => {
    render(<BtsInfoBubble />);
    show('a');
    act(act_);
    expect(document.querySelector('.bts-bubble')).toBeNull();
  });
});
