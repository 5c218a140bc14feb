// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { BoardErrorBoundary } from './BoardErrorBoundary';

afterEach(cleanup);

describe('BoardErrorBoundary', () => {
  it('shows the notice when drawing fails and draws again on "Spróbuj ponownie"', () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    let fails = true;
    function Board() {
      if (fails) throw new Error('rysowanie');
      return <p>tablica</p>;
    }
    render(
      <BoardErrorBoundary>
        <Board />
      </BoardErrorBoundary>,
    );
    const alert = screen.getByRole('alert');
    expect(alert.className).toBe('board-error');
    expect(alert.textContent).toContain('Nie udało się wyświetlić tablicy.');
    expect(error).toHaveBeenCalled();
    fails = false;
    fireEvent.click(screen.getByRole('button', { name: 'Spróbuj ponownie' }));
    expect(screen.getByText('tablica')).toBeTruthy();
    error.mockRestore();
  });
});
