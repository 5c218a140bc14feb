// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { newTimeline, newTimelineItem } from '../model/recordFactories';
import type { Timeline } from '../model/registryRecords';
import { timelineEditorStore } from './timelineEditorStore';
import { TimelineSettingsPanel } from './TimelineSettingsPanel';
import { TimelineToolbar } from './TimelineToolbar';
import { timelinesStore, useTimelines } from './timelinesStore';

const zone = process.env.TZ;
beforeAll(() => {
  process.env.TZ = 'Europe/Warsaw';
});
afterAll(() => {
  if (zone === undefined) delete process.env.TZ;
  else process.env.TZ = zone;
});

const t = () => timelinesStore.getState();
// Each test its own timeline: the store keeps the undo histories by id.
let id = '';
let serial = 0;
const stored = () => t().timelines[id];

function seed(patch: Partial<Timeline> = {}): void {
  const timeline: Timeline = { ...newTimeline('c', 'Noc'), id, ...patch };
  timelinesStore.setState({ ready: true, timelines: { [id]: timeline } });
}

function Toolbar({ settingsOpen = false, toggleSettings = () => undefined }: { settingsOpen?: boolean; toggleSettings?: () => void }) {
  const timeline = useTimelines((state) => state.timelines[id]);
  return timeline ? <TimelineToolbar timeline={timeline} settingsOpen={settingsOpen} toggleSettings={toggleSettings} /> : null;
}

function Settings({ close = () => undefined }: { close?: () => void }) {
  const timeline = useTimelines((state) => state.timelines[id]);
  return timeline ? <TimelineSettingsPanel timeline={timeline} close={close} /> : null;
}

const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;

beforeEach(() => {
  serial += 1;
  id = `tl-${serial}`;
  timelineEditorStore.getState().reset();
  seed();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('TimelineToolbar', () => {
  it('disables "Dopasuj" without items and fits the view to them with items', () => {
    render(<Toolbar />);
    expect(button('Dopasuj').disabled).toBe(true);
    act(() => seed({ events: [{ ...newTimelineItem(5 * 3600000, 'Trop'), id: 'a' }] }));
    expect(button('Dopasuj').disabled).toBe(false);
    fireEvent.click(button('Dopasuj'));
    expect(stored().view).toEqual({ start: 5 * 3600000 - 1800000, end: 5 * 3600000 + 1800000 });
  });

  it('shows exactly today\'s local day with "Dziś", 23 hours on 31.03.2024', () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date(2024, 2, 31, 15, 20));
    render(<Toolbar />);
    fireEvent.click(button('Dziś'));
    expect(stored().view).toEqual({ start: new Date(2024, 2, 31).getTime(), end: new Date(2024, 3, 1).getTime() });
    expect(stored().view.end - stored().view.start).toBe(23 * 3600000);
  });

  it('chooses the category of new items in its flyout and closes it', () => {
    render(<Toolbar />);
    const toggle = button('Kategoria nowych wydarzeń');
    expect(toggle.hasAttribute('data-category-toggle')).toBe(true);
    fireEvent.click(toggle);
    expect(toggle.getAttribute('aria-expanded')).toBe('true');
    fireEvent.change(screen.getByRole('combobox', { name: 'Kategoria' }), { target: { value: 'Strzały' } });
    expect(timelineEditorStore.getState().category).toBe('Strzały');
    expect(document.querySelector('.tool-flyout')).toBeNull();
  });

  it('closes the flyout on Escape before any other handler, and on a press outside it', () => {
    const other = vi.fn();
    document.addEventListener('keydown', other, true);
    render(<Toolbar />);
    fireEvent.click(button('Kategoria nowych wydarzeń'));
    fireEvent.keyDown(screen.getByRole('combobox', { name: 'Kategoria' }), { key: 'Escape' });
    expect(document.querySelector('.tool-flyout')).toBeNull();
    expect(other).not.toHaveBeenCalled();
    document.removeEventListener('keydown', other, true);

    fireEvent.click(button('Kategoria nowych wydarzeń'));
    fireEvent.pointerDown(screen.getByRole('combobox', { name: 'Kategoria' }));
    expect(document.querySelector('.tool-flyout')).not.toBeNull();
    fireEvent.pointerDown(document.body);
    expect(document.querySelector('.tool-flyout')).toBeNull();
  });

  it('closes the open settings when the flyout opens, and the flyout when the settings open', () => {
    const toggleSettings = vi.fn();
    const { rerender } = render(<Toolbar settingsOpen toggleSettings={toggleSettings} />);
    fireEvent.click(button('Kategoria nowych wydarzeń'));
    expect(toggleSettings).toHaveBeenCalledTimes(1);
    rerender(<Toolbar settingsOpen={false} toggleSettings={toggleSettings} />);
    expect(document.querySelector('.tool-flyout')).not.toBeNull();
    fireEvent.click(button('Ustawienia osi'));
    expect(document.querySelector('.tool-flyout')).toBeNull();
  });
});

describe('TimelineSettingsPanel', () => {
  it('adds "Kategoria 6" in #1abc9c after the default five as one undo step', () => {
    render(<Settings />);
    fireEvent.click(button('Dodaj kategorię'));
    expect(stored().categories.at(-1)).toEqual({ name: 'Kategoria 6', color: '#1abc9c' });
    t().undo(id);
    expect(stored().categories).toHaveLength(5);
  });

  it('renames a category on Enter with its items, drops the typed text on Escape and refuses a taken name', () => {
    seed({
      categories: [{ name: 'Trop', color: '#c0392b' }, { name: 'Świadek', color: '#2980b9' }],
      events: [{ ...newTimelineItem(0, 'Trop', '#c0392b'), id: 'a' }],
    });
    render(<Settings />);
    const name = screen.getByRole('textbox', { name: 'Nazwa kategorii Trop' }) as HTMLInputElement;
    fireEvent.change(name, { target: { value: 'Poszlaka' } });
    fireEvent.keyDown(name, { key: 'Escape' });
    expect(name.value).toBe('Trop');
    expect(stored().categories[0].name).toBe('Trop');

    fireEvent.change(name, { target: { value: 'Świadek' } });
    fireEvent.keyDown(name, { key: 'Enter' });
    expect(stored().categories.map((category) => category.name)).toEqual(['Trop', 'Świadek']);
    expect(t().canUndo(id)).toBe(false);

    fireEvent.change(screen.getByRole('textbox', { name: 'Nazwa kategorii Trop' }), { target: { value: ' Poszlaka ' } });
    fireEvent.keyDown(screen.getByRole('textbox', { name: 'Nazwa kategorii Trop' }), { key: 'Enter' });
    expect(stored().categories[0].name).toBe('Poszlaka');
    expect(stored().events[0].category).toBe('Poszlaka');
  });

  it('recolours a category live as one undo step and keeps the last category', () => {
    seed({ categories: [{ name: 'Trop', color: '#c0392b' }], events: [{ ...newTimelineItem(0, 'Trop', '#c0392b'), id: 'a' }] });
    render(<Settings />);
    const colour = screen.getByLabelText('Kolor kategorii Trop');
    fireEvent.input(colour, { target: { value: '#00ff00' } });
    fireEvent.input(colour, { target: { value: '#0000ff' } });
    fireEvent.blur(colour);
    expect(stored().events[0].color).toBe('#0000ff');
    t().undo(id);
    expect(stored().events[0].color).toBe('#c0392b');
    expect(t().canUndo(id)).toBe(false);
    expect(button('Usuń kategorię Trop').disabled).toBe(true);
  });

  it('renames the timeline on leaving the name field, not to blanks', () => {
    render(<Settings />);
    const name = screen.getByRole('textbox', { name: 'Nazwa' });
    fireEvent.change(name, { target: { value: '   ' } });
    fireEvent.blur(name);
    expect(stored().name).toBe('Noc');
    fireEvent.change(name, { target: { value: ' Dzień ' } });
    fireEvent.blur(name);
    expect(stored().name).toBe('Dzień');
  });
});
