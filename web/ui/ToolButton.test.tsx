// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { TOOL_ICONS } from './icons';
import { ToolButton } from './ToolButton';

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('ToolButton', () => {
  it('names the button by its label and shows the label with the hint and the key on the right', () => {
    const onClick = vi.fn();
    render(<ToolButton icon={TOOL_ICONS.note} label="Notatka" shortcut="N" hint="kliknij na tablicy" pressed onClick={onClick} />);
    const button = screen.getByRole('button', { name: 'Notatka' });
    expect(button.className).toBe('tool-btn');
    expect(button.getAttribute('aria-pressed')).toBe('true');
    expect(button.parentElement?.className).toBe('tool-wrap');
    fireEvent.click(button);
    expect(onClick).toHaveBeenCalledOnce();
    fireEvent.pointerEnter(button, { pointerType: 'mouse' });
    act(() => vi.advanceTimersByTime(400));
    const tip = document.querySelector('[role="tooltip"]');
    expect(tip?.textContent).toBe('Notatka — kliknij na tablicyN');
  });

  it('shows the label alone without a hint, and a disabled button does not act', () => {
    const onClick = vi.fn();
    render(<ToolButton icon={TOOL_ICONS.photo} label="Zdjęcie" disabled expanded={false} onClick={onClick}><div>flyout</div></ToolButton>);
    const button = screen.getByRole('button', { name: 'Zdjęcie' });
    expect(button.hasAttribute('aria-pressed')).toBe(false);
    expect(button.getAttribute('aria-expanded')).toBe('false');
    fireEvent.click(button);
    expect(onClick).not.toHaveBeenCalled();
    expect(screen.getByText('flyout').parentElement?.className).toBe('tool-wrap');
    cleanup();
    render(<ToolButton icon={TOOL_ICONS.photo} label="Zdjęcie" onClick={onClick} />);
    fireEvent.pointerEnter(screen.getByRole('button', { name: 'Zdjęcie' }), { pointerType: 'mouse' });
    act(() => vi.advanceTimersByTime(400));
    expect(document.querySelector('[role="tooltip"]')?.textContent).toBe('Zdjęcie');
  });

  it('passes other attributes on to the button and keeps its own', () => {
    const onPointerEnter = vi.fn();
    render(
      <ToolButton
        icon={TOOL_ICONS.photo}
        label="Kategoria"
        hint="Trop"
        expanded
        data-category-toggle=""
        aria-describedby="opis"
        onPointerEnter={onPointerEnter}
        onClick={() => undefined}
      />,
    );
    const button = screen.getByRole('button', { name: 'Kategoria' });
    expect(button.hasAttribute('data-category-toggle')).toBe(true);
    expect(button.getAttribute('type')).toBe('button');
    expect(button.getAttribute('aria-expanded')).toBe('true');
    fireEvent.pointerEnter(button, { pointerType: 'mouse' });
    expect(onPointerEnter).toHaveBeenCalledOnce();
    act(() => vi.advanceTimersByTime(400));
    const tip = document.querySelector('[role="tooltip"]');
    expect(tip?.textContent).toBe('Kategoria — Trop');
    expect(button.getAttribute('aria-describedby')).toBe(`opis ${tip?.id}`);
  });
});
