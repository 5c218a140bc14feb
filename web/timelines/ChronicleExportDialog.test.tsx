// @vitest-environment jsdom
import { act, cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ChronicleExportOptions, ChronicleSource } from './chronicleDoc';
import { exportChronicle } from './exportChronicle';
import { dayBound } from './ChronicleExportDialog';
import { CHRONICLE_DIALOG_ROOT_ID, openCaseChronicleExport, openChronicleExport } from './openChronicleExport';

vi.mock('./exportChronicle', () => ({ exportChronicle: vi.fn() }));

const SOURCE: ChronicleSource = { caseId: 'A', title: 'Napad', filter: { personId: 'ola' }, includeTimelines: true };

/** Each export waits until the test answers it. */
let answers: ((saved: boolean) => void)[] = [];

beforeEach(() => {
  answers = [];
  vi.mocked(exportChronicle).mockImplementation(() => new Promise((resolve) => answers.push(resolve)));
});

afterEach(() => {
  act(() => screen.queryByRole('button', { name: 'Anuluj' })?.click());
  vi.mocked(exportChronicle).mockReset();
  cleanup();
});

const dialog = () => screen.queryByRole('dialog', { name: 'Eksport kroniki' });
const radio = (name: string) => screen.getByRole('radio', { name }) as HTMLInputElement;
const primary = () => within(dialog() as HTMLElement).getAllByRole('button').at(-1) as HTMLButtonElement;
const cancel = () => screen.getByRole('button', { name: 'Anuluj' }) as HTMLButtonElement;
const open = (src = SOURCE) => act(() => openChronicleExport(src));
const date = (name: 'Od' | 'Do', value: string) => fireEvent.change(screen.getByLabelText(name), { target: { value } });
const exportCalls = () => vi.mocked(exportChronicle).mock.calls as [ChronicleSource, ChronicleExportOptions][];
async function answer(saved: boolean) {
  await act(async () => answers.shift()?.(saved));
}

describe('dayBound', () => {
  it.each([
    ['2024-03-10', false, new Date(2024, 2, 10).getTime()],
    ['2024-03-10', true, new Date(2024, 2, 10, 23, 59, 59, 999).getTime()],
    ['0099-01-02', false, new Date(new Date(2000, 0, 2).setFullYear(99)).getTime()],
    ['', false, undefined],
    ['2024-3-10', false, undefined],
    ['275761-01-01', false, undefined],
  ])('%s (end of day %s)', (value, endOfDay, expected) => {
    expect(dayBound(value, endOfDay)).toBe(expected);
  });
});

describe('ChronicleExportDialog', () => {
  it('opens in a root of its own with the defaults: PDF, portrait, no notes, no dates, the export button focused', () => {
    open();
    expect(document.querySelectorAll(`#${CHRONICLE_DIALOG_ROOT_ID}`)).toHaveLength(1);
    expect(document.getElementById(CHRONICLE_DIALOG_ROOT_ID)?.contains(dialog())).toBe(true);
    expect(dialog()?.className).toBe('modal chronicle-pdf-dialog');
    expect(dialog()?.getAttribute('aria-modal')).toBe('true');
    expect(screen.getByRole('heading').textContent).toBe('Eksport kroniki');
    expect([radio('PDF').checked, radio('Pionowa').checked, radio('Pozioma').checked]).toEqual([true, true, false]);
    expect((screen.getByRole('checkbox', { name: 'Dołącz notatki wydarzeń' }) as HTMLInputElement).checked).toBe(false);
    expect([(screen.getByLabelText('Od') as HTMLInputElement).value, (screen.getByLabelText('Do') as HTMLInputElement).value]).toEqual(['', '']);
    expect(screen.queryByRole('group', { name: 'Jakość obrazów' })).toBeNull();
    expect(primary().textContent).toBe('Eksportuj PDF');
    expect(document.activeElement).toBe(primary());
  });

  it('offers the quality only for images, 300 dpi first', () => {
    open();
    fireEvent.click(radio('Obrazy (PNG) — każda strona A4 osobno'));
    expect(screen.getByRole('group', { name: 'Jakość obrazów' })).toBeTruthy();
    expect([radio('Najwyższa (do druku)').checked, radio('Średnia (lżejszy plik)').checked]).toEqual([true, false]);
    expect(primary().textContent).toBe('Eksportuj obrazy');
  });

  it('starts every opening afresh in the same root', () => {
    open();
    fireEvent.click(radio('Pozioma'));
    date('Od', '2024-03-10');
    open();
    expect(document.querySelectorAll(`#${CHRONICLE_DIALOG_ROOT_ID}`)).toHaveLength(1);
    expect(screen.getAllByRole('dialog')).toHaveLength(1);
    expect([radio('Pionowa').checked, (screen.getByLabelText('Od') as HTMLInputElement).value]).toEqual([true, '']);
  });

  it.each([
    ['"Od" after "Do"', '2024-03-12', '2024-03-10', true],
    ['equal dates', '2024-03-12', '2024-03-12', false],
    ['"Od" alone', '2024-03-12', '', false],
    ['a year of five digits after 2024', '10000-01-01', '2024-03-12', true],
  ])('checks the range: %s', (_name, from, to, refused) => {
    open();
    date('Od', from);
    date('Do', to);
    expect(screen.queryByRole('alert')?.textContent).toBe(refused ? '„Od” musi być przed „Do”.' : undefined);
    expect(primary().disabled).toBe(refused);
  });

  it('exports with the choices, from local midnight of "Od" to the last millisecond of "Do"', async () => {
    open();
    fireEvent.click(radio('Obrazy (PNG) — każda strona A4 osobno'));
    fireEvent.click(radio('Średnia (lżejszy plik)'));
    fireEvent.click(radio('Pozioma'));
    fireEvent.click(screen.getByRole('checkbox', { name: 'Dołącz notatki wydarzeń' }));
    date('Od', '2024-03-10');
    date('Do', '2024-03-12');
    fireEvent.click(primary());
    expect(exportCalls()).toEqual([
      [
        SOURCE,
        {
          format: 'png',
          dpi: 150,
          landscape: true,
          includeNotes: true,
          from: new Date(2024, 2, 10).getTime(),
          to: new Date(2024, 2, 12, 23, 59, 59, 999).getTime(),
        },
      ],
    ]);
    await answer(true);
    expect(dialog()).toBeNull();
  });

  it('sends no dates and no quality for a PDF of everything', () => {
    open();
    fireEvent.click(primary());
    expect(exportCalls()).toEqual([[SOURCE, { format: 'pdf', landscape: false, includeNotes: false }]]);
  });

  it('while busy ignores Escape, the backdrop and "Anuluj"; a failed export leaves it open and usable', async () => {
    open();
    fireEvent.click(primary());
    expect(primary().textContent).toBe('Tworzenie PDF…');
    expect([primary().disabled, cancel().disabled]).toEqual([true, true]);
    fireEvent.keyDown(dialog() as HTMLElement, { key: 'Escape' });
    const backdrop = dialog()?.parentElement as HTMLElement;
    fireEvent.pointerDown(backdrop);
    fireEvent.click(backdrop);
    fireEvent.click(cancel());
    expect(dialog()).not.toBeNull();
    await answer(false);
    expect(dialog()).not.toBeNull();
    expect([primary().textContent, primary().disabled, cancel().disabled]).toEqual(['Eksportuj PDF', false, false]);
    fireEvent.click(primary());
    expect(exportCalls()).toHaveLength(2);
    await answer(false);
  });

  it('shows "Tworzenie obrazów…" while images are made', async () => {
    open();
    fireEvent.click(radio('Obrazy (PNG) — każda strona A4 osobno'));
    fireEvent.click(primary());
    expect(primary().textContent).toBe('Tworzenie obrazów…');
    await answer(false);
  });

  it.each([
    ['Escape', () => fireEvent.keyDown(dialog() as HTMLElement, { key: 'Escape' })],
    ['a press on the backdrop', () => {
      const backdrop = dialog()?.parentElement as HTMLElement;
      fireEvent.pointerDown(backdrop);
      fireEvent.click(backdrop);
    }],
    ['"Anuluj"', () => fireEvent.click(cancel())],
  ])('closes on %s when idle', (_name, close) => {
    open();
    close();
    expect(dialog()).toBeNull();
    expect(exportCalls()).toEqual([]);
  });

  it('keeps a click inside the dialog from closing it', () => {
    open();
    fireEvent.pointerDown(dialog() as HTMLElement);
    fireEvent.click(dialog() as HTMLElement);
    expect(dialog()).not.toBeNull();
  });

  it('the events drawer exports its whole case as "Kronika" without timelines', () => {
    act(() => openCaseChronicleExport('B'));
    fireEvent.click(primary());
    expect(exportCalls()[0][0]).toEqual({ caseId: 'B', title: 'Kronika', filter: {}, includeTimelines: false });
  });
});
