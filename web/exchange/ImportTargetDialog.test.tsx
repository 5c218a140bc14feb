// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ImportTargetDialog } from './ImportTargetDialog';

afterEach(cleanup);

const cases = [
  { id: 'c1', name: 'Napad na bank' },
  { id: 'c2', name: 'Zaginięcie' },
];

function renderDialog() {
  const onConfirm = vi.fn();
  const onCancel = vi.fn();
  render(<ImportTargetDialog cases={cases} onConfirm={onConfirm} onCancel={onCancel} />);
  return { onConfirm, onCancel, select: screen.getByRole('combobox', { name: 'Quovra' }) as HTMLSelectElement };
}

describe('ImportTargetDialog', () => {
  it('asks where the board goes, with "Nowe quovra" chosen first and focused', () => {
    const { select } = renderDialog();
    const dialog = screen.getByRole('dialog', { name: 'Import tablicy' });
    expect(dialog.getAttribute('aria-modal')).toBe('true');
    expect(dialog.classList.contains('modal')).toBe(true);
    expect(dialog.parentElement?.classList.contains('modal-backdrop')).toBe(true);
    expect(dialog.textContent).toContain('Dokąd zaimportować tablicę?');
    expect([...select.options].map((option) => option.textContent)).toEqual(['Nowe quovra', 'Napad na bank', 'Zaginięcie']);
    expect(select.selectedIndex).toBe(0);
    expect(document.activeElement).toBe(select);
    expect([...dialog.querySelectorAll('.modal-actions button')].map((button) => button.textContent)).toEqual(['Anuluj', 'Importuj']);
  });

  it.each([
    ['the first option', 0, { kind: 'new' }],
    ['a case', 2, { kind: 'existing', caseId: 'c2' }],
  ])('"Importuj" with %s confirms its target', (_name, index, target) => {
    const { onConfirm, onCancel, select } = renderDialog();
    fireEvent.change(select, { target: { value: select.options[index].value } });
    fireEvent.click(screen.getByRole('button', { name: 'Importuj' }));
    expect(onConfirm).toHaveBeenCalledExactlyOnceWith(target);
    expect(onCancel).not.toHaveBeenCalled();
  });

  it.each([
    ['"Anuluj"', () => fireEvent.click(screen.getByRole('button', { name: 'Anuluj' }))],
    ['Escape', () => fireEvent.keyDown(screen.getByRole('combobox'), { key: 'Escape' })],
    ['a click on the backdrop', () => fireEvent.click(document.querySelector('.modal-backdrop') as Element)],
  ])('%s cancels', (_name, act) => {
    const { onConfirm, onCancel } = renderDialog();
    act();
    expect(onCancel).toHaveBeenCalledOnce();
    expect(onConfirm).not.toHaveBeenCalled();
  });

  it('a click inside the dialog does not cancel', () => {
    const { onCancel } = renderDialog();
    fireEvent.click(screen.getByText('Dokąd zaimportować tablicę?'));
    expect(onCancel).not.toHaveBeenCalled();
  });
});
