// @vitest-environment jsdom
import { cleanup, fireEvent, render } from '@testing-library/react';
import { useRef } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { useEscapeCloses } from './useEscapeCloses';

function Dialog({ name, close }: { name: string; close: () => void }) {
  const dialog = useRef<HTMLDivElement | null>(null);
  useEscapeCloses(dialog, close);
  return (
    <div ref={dialog} role="dialog" aria-label={name}>
      <input aria-label={`${name} field`} />
    </div>
  );
}

afterEach(cleanup);

describe('useEscapeCloses', () => {
  it('closes only the topmost dialog on Escape', () => {
    const lower = vi.fn();
    const upper = vi.fn();
    render(
      <>
        <Dialog name="lower" close={lower} />
        <div role="alertdialog" />
        <Dialog name="upper" close={upper} />
      </>,
    );
    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(upper).toHaveBeenCalledTimes(1);
    expect(lower).not.toHaveBeenCalled();
  });

  it('leaves the dialog open under a prompt, for other keys and for an Escape already taken', () => {
    const close = vi.fn();
    const { getByLabelText, rerender } = render(
      <>
        <Dialog name="dialog" close={close} />
        <div role="alertdialog" />
      </>,
    );
    fireEvent.keyDown(document.body, { key: 'Escape' });
    rerender(<Dialog name="dialog" close={close} />);
    fireEvent.keyDown(document.body, { key: 'Enter' });
    const field = getByLabelText('dialog field');
    field.addEventListener('keydown', (event) => event.preventDefault());
    fireEvent.keyDown(field, { key: 'Escape' });
    expect(close).not.toHaveBeenCalled();
  });

  it('calls the close given at the last render', () => {
    const first = vi.fn();
    const latest = vi.fn();
    const { rerender } = render(<Dialog name="dialog" close={first} />);
    rerender(<Dialog name="dialog" close={latest} />);
    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(first).not.toHaveBeenCalled();
    expect(latest).toHaveBeenCalledTimes(1);
  });
});
