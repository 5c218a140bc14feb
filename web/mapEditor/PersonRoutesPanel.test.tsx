// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { formatDateTime } from '../model/dateTime';
import { mapEditorStore } from '../maps/mapEditorStore';
import { PersonRoutesPanel } from './PersonRoutesPanel';
import { TimeSlider } from './TimeSlider';

const editor = () => mapEditorStore.getState();
const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;
const range = () => screen.getByRole('slider', { name: 'Czas' }) as HTMLInputElement;

beforeEach(() => {
  editor().reset();
});
afterEach(cleanup);

describe('TimeSlider', () => {
  const t0 = Date.UTC(2024, 4, 1, 10, 0);
  const times = [t0, t0 + 3_600_000, t0 + 7_200_000];

  it.each([
    ['one time, no filter', [t0], null, { prev: true, next: true, range: true, all: true, shown: t0, label: 'Wszystko' }],
    ['one time, filtered at it', [t0], t0, { prev: true, next: true, range: true, all: false, shown: t0, label: `Do: ${formatDateTime(t0)}` }],
    ['three times, no filter', times, null, { prev: false, next: true, range: false, all: true, shown: times[2], label: 'Wszystko' }],
    ['three times, at the first', times, t0, { prev: true, next: false, range: false, all: false, shown: t0, label: `Do: ${formatDateTime(t0)}` }],
  ])('%s', (_name, given, value, want) => {
    render(<TimeSlider times={given} value={value} onChange={() => {}} />);
    expect(button('Poprzednie wydarzenie').disabled).toBe(want.prev);
    expect(button('Następne wydarzenie').disabled).toBe(want.next);
    expect(range().disabled).toBe(want.range);
    expect(button('Wszystko').disabled).toBe(want.all);
    expect(Number(range().value)).toBe(want.shown);
    expect(range().step).toBe('60000');
    expect(document.querySelector('.time-slider-label')?.textContent).toBe(want.label);
  });

  it('steps to the neighbouring times and lifts the filter', () => {
    const onChange = vi.fn();
    render(<TimeSlider times={times} value={times[1] + 60_000} onChange={onChange} />);
    fireEvent.click(button('Poprzednie wydarzenie'));
    fireEvent.click(button('Następne wydarzenie'));
    fireEvent.click(button('Wszystko'));
    expect(onChange.mock.calls).toEqual([[times[1]], [times[2]], [null]]);
  });

  it('steps back from the last time when nothing is filtered', () => {
    const onChange = vi.fn();
    render(<TimeSlider times={times} value={null} onChange={onChange} />);
    fireEvent.click(button('Poprzednie wydarzenie'));
    expect(onChange).toHaveBeenCalledWith(times[1]);
  });
});

describe('PersonRoutesPanel', () => {
  const rows = [
    { personId: 'l', name: 'Lech Nowak', color: '#e53935', count: 2 },
    { personId: 'm', name: 'Marek Wilk', color: '#1e88e5', count: 5 },
  ];

  it('lists the persons when open, ticks routes and counts points for assistive technology', () => {
    render(<PersonRoutesPanel mapId="m1" rows={rows} />);
    const toggle = button('▸ Trasy osób');
    expect(toggle.getAttribute('aria-expanded')).toBe('false');
    expect(screen.queryByRole('checkbox')).toBeNull();
    fireEvent.click(toggle);
    expect(button('▾ Trasy osób').getAttribute('aria-expanded')).toBe('true');
    fireEvent.click(screen.getByRole('checkbox', { name: /Marek Wilk/ }));
    expect(editor().routePersons).toEqual(['m']);
    expect(screen.getByRole('checkbox', { name: 'Lech Nowak (2 punkty)' })).toBeTruthy();
    expect(screen.getByRole('checkbox', { name: 'Marek Wilk (5 punktów)' })).toBeTruthy();
  });

  it('says so when nobody stayed at the places of the map', () => {
    render(<PersonRoutesPanel mapId="m2" rows={[]} />);
    fireEvent.click(button('▸ Trasy osób'));
    expect(screen.getByText('Brak pobytów w miejscach na tej mapie.')).toBeTruthy();
  });

  it('brings the filter back when closed and reopened', () => {
    render(<PersonRoutesPanel mapId="m3" rows={rows} />);
    fireEvent.click(button('▸ Trasy osób'));
    editor().setUntil(1234);
    fireEvent.click(button('▾ Trasy osób'));
    expect(editor().until).toBeNull();
    fireEvent.click(button('▸ Trasy osób'));
    expect(editor().until).toBe(1234);
  });
});
