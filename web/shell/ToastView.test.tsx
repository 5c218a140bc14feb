// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ToastView, type ToastLike } from './ToastView';

function setup(toast: ToastLike) {
  const dismiss = vi.fn();
  const view = render(<ToastView toast={toast} dismiss={dismiss} />);
  return { dismiss, rerender: (next: ToastLike) => view.rerender(<ToastView toast={next} dismiss={dismiss} />) };
}

describe('ToastView timers', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
  });

  it.each<[string, ToastLike, number | null]>([
    ['info without action: 4 s', { id: 'a', kind: 'info', text: 'Zapisano.' }, 4000],
    ['info with action: 8 s', { id: 'b', kind: 'info', text: 'Zapisano: /x', action: { label: 'Pokaż w folderze', run: () => {} } }, 8000],
    ['error: stays', { id: 'c', kind: 'error', text: 'Błąd zapisu.' }, null],
  ])('%s', (_name, toast, lifetime) => {
    const { dismiss } = setup(toast);
    act(() => vi.advanceTimersByTime((lifetime ?? 60000) - 1));
    expect(dismiss).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(1));
    if (lifetime === null) {
      act(() => vi.advanceTimersByTime(600000));
      expect(dismiss).not.toHaveBeenCalled();
    } else {
      expect(dismiss).toHaveBeenCalledExactlyOnceWith(toast.id);
    }
  });

  it('keeps its timer when the toast re-renders with the same id, kind and action', () => {
    const toast: ToastLike = { id: 'a', kind: 'info', text: 'Raz' };
    const { dismiss, rerender } = setup(toast);
    act(() => vi.advanceTimersByTime(3000));
    rerender({ ...toast, text: 'Dwa' });
    act(() => vi.advanceTimersByTime(1000));
    expect(dismiss).toHaveBeenCalledOnce();
  });

  it('restarts when the action changes, and stops when it turns into an error', () => {
    const toast: ToastLike = { id: 'a', kind: 'info', text: 'x' };
    const { dismiss, rerender } = setup(toast);
    act(() => vi.advanceTimersByTime(3000));
    const withAction = { ...toast, action: { label: 'Cofnij', run: () => {} } };
    rerender(withAction);
    act(() => vi.advanceTimersByTime(7999));
    expect(dismiss).not.toHaveBeenCalled();
    rerender({ ...withAction, kind: 'error' });
    act(() => vi.advanceTimersByTime(60000));
    expect(dismiss).not.toHaveBeenCalled();
  });

  it('cancels the timer when the toast goes away first', () => {
    const { dismiss } = setup({ id: 'a', kind: 'info', text: 'x' });
    cleanup();
    act(() => vi.advanceTimersByTime(10000));
    expect(dismiss).not.toHaveBeenCalled();
  });

  it('an action dismisses its toast before running', () => {
    const order: string[] = [];
    const dismiss = vi.fn(() => order.push('dismiss'));
    render(
      <ToastView
        toast={{ id: 't', kind: 'info', text: 'Zapisano', action: { label: 'Pokaż w folderze', run: () => order.push('run') } }}
        dismiss={dismiss}
      />,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Pokaż w folderze' }));
    expect(order).toEqual(['dismiss', 'run']);
  });

  it('an error toast has role alert and a close button', () => {
    const { dismiss } = setup({ id: 'e', kind: 'error', text: 'Błąd zapisu.' });
    expect(screen.getByRole('alert').className).toBe('toast toast-error');
    fireEvent.click(screen.getByRole('button', { name: 'Zamknij' }));
    expect(dismiss).toHaveBeenCalledWith('e');
  });
});
