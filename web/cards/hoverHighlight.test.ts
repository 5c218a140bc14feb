import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { hoverElement, hoverHighlightStore, setHoverSuspended, unhoverElement } from './hoverHighlight';

const hovered = () => hoverHighlightStore.getState().id;

beforeEach(() => {
  vi.useFakeTimers();
  setHoverSuspended(false);
  hoverHighlightStore.setState({ id: null });
});

afterEach(() => vi.useRealTimers());

describe('hover highlight', () => {
  it('shows an element only after 150 ms of hovering', () => {
    hoverElement('a');
    vi.advanceTimersByTime(149);
    expect(hovered()).toBeNull();
    vi.advanceTimersByTime(1);
    expect(hovered()).toBe('a');
  });

  it('leaving before 150 ms changes nothing; leaving after clears it', () => {
    hoverElement('a');
    vi.advanceTimersByTime(100);
    unhoverElement('a');
    vi.advanceTimersByTime(500);
    expect(hovered()).toBeNull();
    hoverElement('a');
    vi.advanceTimersByTime(150);
    unhoverElement('a');
    expect(hovered()).toBeNull();
  });

  it('restarts the delay for a newly entered element and leaves the shown one until then', () => {
    hoverElement('a');
    vi.advanceTimersByTime(150);
    hoverElement('b');
    vi.advanceTimersByTime(149);
    expect(hovered()).toBe('a');
    vi.advanceTimersByTime(1);
    expect(hovered()).toBe('b');
  });

  it('leaving another element keeps the shown one', () => {
    hoverElement('a');
    vi.advanceTimersByTime(150);
    unhoverElement('b');
    expect(hovered()).toBe('a');
  });

  it('a drag clears the highlight at once and a timer firing during it sets nothing', () => {
    hoverElement('a');
    vi.advanceTimersByTime(150);
    setHoverSuspended(true);
    expect(hovered()).toBeNull();
    hoverElement('b');
    vi.advanceTimersByTime(300);
    expect(hovered()).toBeNull();
    setHoverSuspended(false);
    hoverElement('b');
    vi.advanceTimersByTime(150);
    expect(hovered()).toBe('b');
  });
});
