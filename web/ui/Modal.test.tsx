// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { Modal } from './Modal';

afterEach(cleanup);

describe('Modal', () => {
  it('takes the focus itself when none of its fields does, so Escape closes it at once', () => {
    const onCancel = vi.fn();
    render(
      <Modal label="Mapa" onCancel={onCancel}>
        <button type="button">Zamknij</button>
      </Modal>,
    );
    const dialog = screen.getByRole('dialog', { name: 'Mapa' });
    expect(document.activeElement).toBe(dialog);
    fireEvent.keyDown(document.activeElement as Element, { key: 'Escape' });
    expect(onCancel).toHaveBeenCalledTimes(1);
  });

  it('leaves the focus on a field that takes it as the dialog opens', () => {
    render(
      <Modal label="Nazwa" onCancel={() => undefined}>
        <input aria-label="Nazwa" autoFocus />
      </Modal>,
    );
    expect(document.activeElement).toBe(screen.getByRole('textbox', { name: 'Nazwa' }));
  });
});
