// @vitest-environment jsdom
import { cleanup, fireEvent, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { PlaceCardElement } from '../../model/boardRecords';
import { newPlaceCard } from '../../model/elementFactories';
import { cloneDefaultBasemaps, resetBasemapsForTests } from '../../model/basemaps';
import { activate, activeBoard, boardOf, place, seedRegistry } from '../../threads/threadFixtures';
import { PlaceCardMediaProps } from './PlaceCardMediaProps';
import { renderFor, undoAll } from './propsFixtures';

vi.mock('../../registry/forms/PinOnMapList', () => ({
  PinOnMapList: ({ placeId }: { placeId: string }) => <ul aria-label={`Mapy dla ${placeId}`} />,
}));

const card = () => activeBoard().elements.find((e) => e.id === 'pc') as PlaceCardElement;
const pressed = (name: string) => screen.getByRole('button', { name }).getAttribute('aria-pressed');
const located = place('bar', 'Bar', { location: { basemap: 'main', point: { x: 0, y: 0 } } });
const unlocated = place('bar', 'Bar');

function setUp(patch: Partial<PlaceCardElement>, places = [located]) {
  seedRegistry({ places });
  activate(boardOf([{ ...newPlaceCard({ x: 0, y: 0 }, 'bar'), id: 'pc', ...patch }]));
  renderFor(PlaceCardMediaProps, 'pc');
}

beforeEach(() => resetBasemapsForTests());
afterEach(() => {
  cleanup();
  resetBasemapsForTests();
});

describe('PlaceCardMediaProps', () => {
  it('presses the current picture, photo when absent, and a click patches it', () => {
    setUp({});
    expect(pressed('Zdjęcie')).toBe('true');
    expect(screen.queryByRole('slider', { name: 'Zoom' })).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Oba' }));
    expect(card().media).toBe('both');
    expect(pressed('Oba')).toBe('true');
    expect(undoAll()).toBe(1);
  });

  it('offers pinning a place without a location once the card shows a map', () => {
    setUp({ media: 'map' }, [unlocated]);
    expect(screen.getByText('Brak lokalizacji — przypnij miejsce na mapie').className).toBe('props-title');
    const pin = screen.getByRole('button', { name: 'Przypnij na mapie (podgląd)' });
    expect(pin.getAttribute('aria-expanded')).toBe('false');
    fireEvent.click(pin);
    expect(pin.getAttribute('aria-expanded')).toBe('true');
    expect(screen.getByRole('list', { name: 'Mapy dla bar' })).toBeTruthy();
    fireEvent.click(pin);
    expect(screen.queryByRole('list', { name: 'Mapy dla bar' })).toBeNull();
    expect(screen.queryByRole('slider', { name: 'Zoom' })).toBeNull();
  });

  it('zooms the map from the lowest fitted zoom to two levels past the finest, one step per key release', () => {
    setUp({ media: 'map', mapZoom: 1 });
    const zoom = screen.getByRole('slider', { name: 'Zoom' }) as HTMLInputElement;
    // The built-in main basemap: 8192 px, no tiles: log2(8) + 2 = 5.
    expect([zoom.min, zoom.max, zoom.step, zoom.value]).toEqual(['-10', '5', '0.1', '1']);
    expect(screen.queryByRole('combobox')).toBeNull();
    fireEvent.keyDown(zoom, { key: 'ArrowRight' });
    fireEvent.change(zoom, { target: { value: '1.1' } });
    fireEvent.change(zoom, { target: { value: '1.2' } });
    fireEvent.keyUp(zoom, { key: 'ArrowRight' });
    fireEvent.change(zoom, { target: { value: '1.3' } });
    fireEvent.blur(zoom);
    expect(card().mapZoom).toBe(1.3);
    expect(undoAll()).toBe(2);
  });

  it('offers the styles of a tiled basemap, the first shown while the card has none of them', () => {
    const table = cloneDefaultBasemaps();
    table.main.styles = [
      { id: 'sat', label: 'Satelita', url: 'tiles/sat/{z}/{x}/{y}.webp', maxZoom: 5 },
      { id: 'road', label: 'Drogi', url: 'tiles/road/{z}/{x}/{y}.webp', maxZoom: 3 },
    ];
    resetBasemapsForTests(table);
    setUp({ media: 'both', mapStyle: 'gone' });
    const style = screen.getByRole('combobox', { name: 'Styl' }) as HTMLSelectElement;
    expect(style.value).toBe('sat');
    expect(Array.from(style.options).map((o) => o.text)).toEqual(['Satelita', 'Drogi']);
    fireEvent.change(style, { target: { value: 'road' } });
    expect(card().mapStyle).toBe('road');
    // 256 × 2^5 / 1024 = 8: log2 3, plus 2.
    expect((screen.getByRole('slider', { name: 'Zoom' }) as HTMLInputElement).max).toBe('5');
  });
});
