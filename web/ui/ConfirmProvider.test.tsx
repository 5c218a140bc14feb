// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { ConfirmProvider, useConfirm, type ConfirmFn } from './ConfirmProvider';

function renderWithConfirm(): { confirm: () => ConfirmFn } {
  let captured: ConfirmFn | null = null;
  function Probe() {
    captured = useConfirm();
    return <button type="button">Otwórz</button>;
  }
  render(
    <ConfirmProvider>
      <Probe />
    </ConfirmProvider>,
  );
  return { confirm: () => captured! };
}

afterEach(cleanup);

describe('useConfirm', () => {
  it('refuses at once outside a provider', async () => {
    let captured: ConfirmFn | null = null;
    function Probe() {
      captured = useConfirm();
      return null;
    }
    render(<Probe />);
    await expect(captured!('Usunąć?')).resolves.toBe(false);
  });

  it('default prompt: focused "Anuluj" and a red "Usuń" that confirms', async () => {
    const { confirm } = renderWithConfirm();
    let answer!: Promise<boolean>;
    act(() => {
      answer = confirm()('Usunąć tablicę?');
    });
    const dialog = screen.getByRole('dialog', { name: 'Potwierdzenie' });
    expect(dialog.getAttribute('aria-modal')).toBe('true');
    const buttons = dialog.querySelectorAll('.modal-actions button');
    expect([...buttons].map((b) => b.textContent)).toEqual(['Anuluj', 'Usuń']);
    expect(document.activeElement).toBe(buttons[0]);
    expect(buttons[1].className).toBe('danger');
    fireEvent.click(buttons[1]);
    await expect(answer).resolves.toBe(true);
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('an own ok label gives an ordinary button', () => {
    const { confirm } = renderWithConfirm();
    act(() => {
      void confirm()('Przenieść?', { ok: 'Przenieś' });
    });
    const ok = screen.getByRole('button', { name: 'Przenieś' });
    expect(ok.className).toBe('');
  });

  it.each<[string, (dialog: HTMLElement) => void]>([
    ['Escape', (dialog) => fireEvent.keyDown(dialog, { key: 'Escape' })],
    ['a click on the backdrop', (dialog) => fireEvent.click(dialog.parentElement!)],
    ['cancel', () => fireEvent.click(screen.getByRole('button', { name: 'Anuluj' }))],
  ])('%s answers no', async (_name, act_) => {
    const { confirm } = renderWithConfirm();
    let answer!: Promise<boolean>;
    act(() => {
      answer = confirm()('Usunąć?');
    });
    act_(screen.getByRole('dialog'));
    await expect(answer).resolves.toBe(false);
  });

  it('a click inside the prompt answers nothing', () => {
    const { confirm } = renderWithConfirm();
    act(() => {
      void confirm()('Usunąć?');
    });
    fireEvent.click(screen.getByText('Usunąć?'));
    expect(screen.getByRole('dialog')).toBeTruthy();
  });

  it('a second request refuses the first and replaces it', async () => {
    const { confirm } = renderWithConfirm();
    let first!: Promise<boolean>;
    let second!: Promise<boolean>;
    act(() => {
      first = confirm()('Pierwsze?');
    });
    act(() => {
      second = confirm()('Drugie?');
    });
    await expect(first).resolves.toBe(false);
    expect(screen.getAllByRole('dialog')).toHaveLength(1);
    expect(screen.getByText('Drugie?')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Usuń' }));
    await expect(second).resolves.toBe(true);
  });
});
