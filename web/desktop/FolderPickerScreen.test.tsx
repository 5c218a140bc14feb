// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { FolderPickerScreen } from './FolderPickerScreen';

afterEach(cleanup);

/** An onPick the test settles by hand. */
function pending() {
  let settle!: { resolve: (value: string | null) => void; reject: (failure: unknown) => void };
  const onPick = () =>
    new Promise<string | null>((resolve, reject) => {
      settle = { resolve, reject };
    });
  return { onPick, settle: () => settle };
}

const button = () => screen.getByRole('button', { name: 'Wybierz folder…' });
const alertText = () => screen.queryByRole('alert')?.textContent ?? null;

describe('FolderPickerScreen', () => {
  it('shows the card with the notice and focuses the button', () => {
    render(<FolderPickerScreen onPick={async () => null} notice="Nie znaleziono folderu quovr: /m" />);
    const card = screen.getByRole('dialog', { name: 'Wybierz folder quovr' });
    expect(card.className).toBe('desktop-card');
    expect(card.parentElement!.className).toBe('desktop-screen');
    expect([...card.children].map((child) => [child.tagName, child.className])).toEqual([
      ['H1', ''],
      ['P', 'desktop-error'],
      ['P', ''],
      ['BUTTON', 'desktop-primary'],
    ]);
    expect(card.querySelector('.desktop-error')!.textContent).toBe('Nie znaleziono folderu quovr: /m');
    expect(document.activeElement).toBe(button());
  });

  it.each<[string, (settle: ReturnType<ReturnType<typeof pending>['settle']>) => void, string | null]>([
    ['an error text', (s) => s.resolve('Wybierz konkretny folder (nie cały dysk ani cały katalog domowy).'), 'Wybierz konkretny folder (nie cały dysk ani cały katalog domowy).'],
    ['a host failure', (s) => s.reject('Brak zgody na dostęp do folderu: /x'), 'Nie udało się otworzyć folderu: Brak zgody na dostęp do folderu: /x'],
    ['a thrown Error', (s) => s.reject(new Error('zepsute')), 'Nie udało się otworzyć folderu: zepsute'],
    ['nothing', (s) => s.resolve(null), null],
  ])('shows %s under the button while busy no more', async (_name, finish, shown) => {
    const { onPick, settle } = pending();
    render(<FolderPickerScreen onPick={onPick} />);
    fireEvent.click(button());
    expect(button()).toHaveProperty('disabled', true);
    await act(async () => finish(settle()));
    expect(alertText()).toBe(shown);
    expect(button()).toHaveProperty('disabled', false);
  });

  it('clears the held error when the user tries again', async () => {
    const { onPick, settle } = pending();
    render(<FolderPickerScreen onPick={onPick} />);
    fireEvent.click(button());
    await act(async () => settle().resolve('Pierwszy błąd'));
    expect(alertText()).toBe('Pierwszy błąd');
    fireEvent.click(button());
    expect(alertText()).toBeNull();
    await act(async () => settle().resolve(null));
  });
});
