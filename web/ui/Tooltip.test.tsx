// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Tooltip } from './Tooltip';

function setup() {
  const own = vi.fn();
  render(
    <Tooltip label="Cofnij" keys="Ctrl+Z">
      <button type="button" onPointerEnter={own}>
        x
      </button>
    </Tooltip>,
  );
  return { button: screen.getByRole('button'), own };
}

const tooltip = () => document.querySelector('[role="tooltip"]');

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('Tooltip', () => {
  it('opens 400 ms after the pointer enters, keeping the child handler', () => {
    const { button, own } = setup();
    fireEvent.pointerEnter(button, { pointerType: 'mouse' });
    expect(own).toHaveBeenCalledOnce();
    act(() => vi.advanceTimersByTime(399));
    expect(tooltip()).toBeNull();
    act(() => vi.advanceTimersByTime(1));
    expect(tooltip()?.textContent).toBe('CofnijCtrl+Z');
    expect(tooltip()?.querySelector('kbd.tooltip-keys')?.textContent).toBe('Ctrl+Z');
    expect(button.getAttribute('aria-describedby')).toBe(tooltip()?.id);
  });

  it.each<[string, (button: HTMLElement) => void]>([
    ['pointer leave', (b) => fireEvent.pointerLeave(b)],
    ['pointer down', (b) => fireEvent.pointerDown(b)],
    ['Escape anywhere', () => fireEvent.keyDown(document.body, { key: 'Escape' })],
  ])('closes on %s', (_name, close) => {
    const { button } = setup();
    fireEvent.pointerEnter(button);
    act(() => vi.advanceTimersByTime(400));
    expect(tooltip()).not.toBeNull();
    act(() => close(button));
    expect(tooltip()).toBeNull();
  });

  it('a pointer leaving before the delay cancels the open', () => {
    const { button } = setup();
    fireEvent.pointerEnter(button);
    act(() => vi.advanceTimersByTime(200));
    fireEvent.pointerLeave(button);
    act(() => vi.advanceTimersByTime(1000));
    expect(tooltip()).toBeNull();
  });
});
