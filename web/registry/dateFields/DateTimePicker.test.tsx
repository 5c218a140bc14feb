// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { DateTimePicker } from './DateTimePicker';

const local = (y: number, mo: number, d: number, h = 0, mi = 0) => new Date(y, mo - 1, d, h, mi).getTime();
const NOW = local(2024, 3, 7, 14, 37) + 25_000;
const now = () => NOW;

function Controlled({ initial, onChange, clearable }: { initial: number | null; onChange: (t: number | null) => void; clearable?: boolean }) {
  const [value, setValue] = useState(initial);
  return (
    <DateTimePicker
      label="Kiedy"
      value={value}
      clearable={clearable}
      now={now}
      onChange={(t) => {
        onChange(t);
        setValue(t);
      }}
    />
  );
}

function setup(initial: number | null, clearable = false) {
  const onChange = vi.fn();
  render(<Controlled initial={initial} onChange={onChange} clearable={clearable} />);
  return { onChange, value: () => screen.getByRole('button', { name: /^Kiedy: / }) };
}

const open = () => fireEvent.click(screen.getByRole('button', { name: /^Kiedy: / }));
const monthText = () => document.querySelector('.dt-month [aria-live="polite"]')!.textContent;
const dayCells = () => [...document.querySelectorAll<HTMLButtonElement>('.dt-grid .dt-day')];
const timeInput = () => screen.getByLabelText('Kiedy — godzina') as HTMLInputElement;

afterEach(cleanup);

describe('DateTimePicker', () => {
  it('shows the value or "Brak daty" and names the button by label and value', () => {
    setup(local(2024, 3, 7, 9, 5));
    expect(screen.getByRole('group', { name: 'Kiedy' })).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Kiedy: 07.03.2024 09:05' }).textContent).toBe('07.03.2024 09:05');
    cleanup();
    setup(null);
    const button = screen.getByRole('button', { name: 'Kiedy: brak' });
    expect(button.textContent).toBe('Brak daty');
    expect(button.getAttribute('aria-expanded')).toBe('false');
    open();
    expect(button.getAttribute('aria-expanded')).toBe('true');
    expect(document.querySelector('.dt-pop')).not.toBeNull();
  });

  it.each<[string, number | null, number]>([
    ['Dziś', null, local(2024, 3, 7, 0, 0)],
    ['Dziś', local(2023, 1, 2, 8, 15), local(2024, 3, 7, 8, 15)],
    ['Wczoraj', local(2023, 1, 2, 8, 15), local(2024, 3, 6, 8, 15)],
    ['Wczoraj', null, local(2024, 3, 6, 0, 0)],
    ['Teraz', local(2023, 1, 2, 8, 15), local(2024, 3, 7, 14, 37)],
  ])('"%s" with the value %s picks %s and keeps the calendar open', (button, initial, picked) => {
    const { onChange } = setup(initial);
    open();
    fireEvent.click(screen.getByRole('button', { name: button }));
    expect(onChange).toHaveBeenCalledWith(picked);
    expect(document.querySelector('.dt-pop')).not.toBeNull();
    expect(monthText()).toBe('marzec 2024');
  });

  it('shows 42 days from a Monday, marking other months, today and the value', () => {
    setup(local(2024, 4, 10, 12, 0));
    open();
    expect(monthText()).toBe('kwiecień 2024');
    const cells = dayCells();
    expect(cells).toHaveLength(42);
    expect(cells[0]!.getAttribute('aria-label')).toBe('01.04.2024');
    expect(cells[0]!.classList.contains('other')).toBe(false);
    expect(cells.filter((c) => c.classList.contains('other')).map((c) => c.textContent)).toEqual(
      ['1', '2', '3', '4', '5', '6', '7', '8', '9', '10', '11', '12'],
    );
    expect(cells.filter((c) => c.getAttribute('aria-pressed') === 'true').map((c) => c.getAttribute('aria-label'))).toEqual([
      '10.04.2024',
    ]);
    fireEvent.click(screen.getByRole('button', { name: 'Poprzedni miesiąc' }));
    const march = dayCells();
    expect(march.filter((c) => c.classList.contains('today')).map((c) => c.getAttribute('aria-label'))).toEqual([
      '07.03.2024',
    ]);
    expect(march[0]!.getAttribute('aria-label')).toBe('26.02.2024');
    expect(march[0]!.classList.contains('other')).toBe(true);
    expect(document.querySelectorAll('.dt-grid .dt-wd')).toHaveLength(7);
  });

  it('carries month steps into the year', () => {
    setup(local(2024, 1, 15, 10, 0));
    open();
    fireEvent.click(screen.getByRole('button', { name: 'Poprzedni miesiąc' }));
    expect(monthText()).toBe('grudzień 2023');
    fireEvent.click(screen.getByRole('button', { name: 'Następny miesiąc' }));
    fireEvent.click(screen.getByRole('button', { name: 'Następny miesiąc' }));
    expect(monthText()).toBe('luty 2024');
    cleanup();
    setup(local(2024, 12, 15, 10, 0));
    open();
    fireEvent.click(screen.getByRole('button', { name: 'Następny miesiąc' }));
    expect(monthText()).toBe('styczeń 2025');
  });

  it('picks a day at the time of day of the value and moves to its month', () => {
    const { onChange } = setup(local(2024, 3, 20, 18, 45));
    open();
    fireEvent.click(screen.getByRole('button', { name: '01.04.2024' }));
    expect(onChange).toHaveBeenLastCalledWith(local(2024, 4, 1, 18, 45));
    expect(monthText()).toBe('kwiecień 2024');
  });

  it.each<[string, number]>([
    ['7:05', local(2024, 3, 20, 7, 5)],
    ['23:59', local(2024, 3, 20, 23, 59)],
  ])('accepts the typed time %s on the value day', (text, picked) => {
    const { onChange } = setup(local(2024, 3, 20, 18, 45));
    open();
    expect(timeInput().value).toBe('18:45');
    fireEvent.change(timeInput(), { target: { value: text } });
    fireEvent.keyDown(timeInput(), { key: 'Enter' });
    expect(onChange).toHaveBeenCalledWith(picked);
    expect(timeInput().value).toBe(text.padStart(5, '0'));
    expect(timeInput().getAttribute('aria-invalid')).toBeNull();
  });

  it.each(['24:00', '7:5', '07:60'])('refuses the typed time %s, keeping the text until typing goes on', (text) => {
    const { onChange } = setup(local(2024, 3, 20, 18, 45));
    open();
    fireEvent.change(timeInput(), { target: { value: text } });
    fireEvent.blur(timeInput());
    expect(onChange).not.toHaveBeenCalled();
    expect(timeInput().value).toBe(text);
    expect(timeInput().getAttribute('aria-invalid')).toBe('true');
    fireEvent.change(timeInput(), { target: { value: '' } });
    expect(timeInput().getAttribute('aria-invalid')).toBeNull();
  });

  it('takes a typed time to today when there is no value', () => {
    const { onChange } = setup(null);
    open();
    expect(timeInput().value).toBe('');
    fireEvent.change(timeInput(), { target: { value: '6:30' } });
    fireEvent.blur(timeInput());
    expect(onChange).toHaveBeenCalledWith(local(2024, 3, 7, 6, 30));
  });

  describe('the end of a range, given its start as the reference', () => {
    const START = local(2024, 12, 14, 7, 0);
    const openEnd = () => fireEvent.click(screen.getByRole('button', { name: /^Do: / }));
    const endTime = () => screen.getByLabelText('Do — godzina') as HTMLInputElement;

    it.each<[string, number | null, number | null, string, number, string, number]>([
      ['empty, with a start, a click on the start\'s day', null, START, 'grudzień 2024', local(2024, 12, 14, 7, 15), '14.12.2024', START],
      ['empty, with a start, a click on a later day', null, START, 'grudzień 2024', local(2024, 12, 14, 7, 15), '16.12.2024', local(2024, 12, 16, 7, 0)],
      ['already set, its own day and time', local(2025, 1, 10, 18, 45), START, 'styczeń 2025', local(2025, 1, 10, 7, 15), '14.01.2025', local(2025, 1, 14, 18, 45)],
      ['empty, without a start, today at 00:00', null, null, 'marzec 2024', local(2024, 3, 7, 7, 15), '14.03.2024', local(2024, 3, 14, 0, 0)],
    ])('%s: shows the month and puts a typed time and a clicked day on the right day', (_, value, reference, month, typed, day, clicked) => {
      const onChange = vi.fn();
      render(<DateTimePicker label="Do" value={value} reference={reference} clearable now={now} onChange={onChange} />);
      openEnd();
      expect(monthText()).toBe(month);
      expect(endTime().value).toBe(value === null ? '' : '18:45');
      fireEvent.change(endTime(), { target: { value: '7:15' } });
      fireEvent.blur(endTime());
      expect(onChange).toHaveBeenLastCalledWith(typed);
      fireEvent.click(screen.getByRole('button', { name: day }));
      expect(onChange).toHaveBeenLastCalledWith(clicked);
      // Nothing shows as chosen until the end has a value of its own.
      expect(document.querySelector('.dt-day[aria-pressed="true"]')?.getAttribute('aria-label') ?? null).toBe(
        value === null ? null : '10.01.2025',
      );
    });

    it.each<[string, number]>([
      ['Dziś', local(2024, 3, 7, 7, 0)],
      ['Wczoraj', local(2024, 3, 6, 7, 0)],
      ['Teraz', local(2024, 3, 7, 14, 37)],
    ])('"%s" in an empty end still means today', (button, picked) => {
      const onChange = vi.fn();
      render(<DateTimePicker label="Do" value={null} reference={START} now={now} onChange={onChange} />);
      openEnd();
      fireEvent.click(screen.getByRole('button', { name: button }));
      expect(onChange).toHaveBeenCalledWith(picked);
    });

    it('follows a new start while empty, and a start that is not a date counts as none', () => {
      const { rerender } = render(<DateTimePicker label="Do" value={null} reference={START} onChange={() => {}} now={now} />);
      openEnd();
      expect(monthText()).toBe('grudzień 2024');
      rerender(<DateTimePicker label="Do" value={null} reference={local(2025, 8, 1, 9, 0)} onChange={() => {}} now={now} />);
      expect(monthText()).toBe('sierpień 2025');
      cleanup();
      const onChange = vi.fn();
      render(<DateTimePicker label="Do" value={null} reference={Number.NaN} onChange={onChange} now={now} />);
      openEnd();
      expect(monthText()).toBe('marzec 2024');
      fireEvent.change(endTime(), { target: { value: '7:15' } });
      fireEvent.keyDown(endTime(), { key: 'Enter' });
      expect(onChange).toHaveBeenCalledWith(local(2024, 3, 7, 7, 15));
    });
  });

  it('silently refuses a day past the last stored time', () => {
    const { onChange } = setup(local(9999, 12, 31, 10, 0));
    open();
    fireEvent.click(screen.getByRole('button', { name: 'Następny miesiąc' }));
    fireEvent.click(screen.getByRole('button', { name: '15.01.10000' }));
    expect(onChange).not.toHaveBeenCalled();
  });

  it('clears a clearable value and shows an error under the field', () => {
    const { onChange } = setup(local(2024, 3, 20, 18, 45), true);
    fireEvent.click(screen.getByRole('button', { name: 'Wyczyść' }));
    expect(onChange).toHaveBeenCalledWith(null);
    expect(screen.queryByRole('button', { name: 'Wyczyść' })).toBeNull();
    cleanup();
    render(<DateTimePicker label="Do" value={null} onChange={() => {}} error="„Do” musi być po „Kiedy”." />);
    const alert = screen.getByRole('alert');
    const button = screen.getByRole('button', { name: 'Do: brak' });
    expect(alert.textContent).toBe('„Do” musi być po „Kiedy”.');
    expect(button.getAttribute('aria-invalid')).toBe('true');
    expect(button.getAttribute('aria-describedby')).toBe(alert.id);
  });

  it('follows a new value from outside to its month', () => {
    const { rerender } = render(<DateTimePicker label="Kiedy" value={local(2024, 3, 7)} onChange={() => {}} now={now} />);
    open();
    expect(monthText()).toBe('marzec 2024');
    rerender(<DateTimePicker label="Kiedy" value={local(2025, 8, 1)} onChange={() => {}} now={now} />);
    expect(monthText()).toBe('sierpień 2025');
  });

  it('gives every class of the picker the dt- prefix', () => {
    setup(local(2024, 3, 20, 18, 45), true);
    open();
    const picker = document.querySelector('.dt-picker')!;
    for (const el of [picker, ...picker.querySelectorAll('[class]')]) {
      for (const name of el.classList) {
        if (['other', 'today'].includes(name)) continue;
        expect(name.startsWith('dt-')).toBe(true);
      }
    }
  });

  it.each([Number.NaN, Number.POSITIVE_INFINITY, 1e300, '2024-03-07'])(
    'shows a value that is not a date (%s) as no date, and picks a day from it',
    (bad) => {
      const onChange = vi.fn();
      render(<DateTimePicker label="Kiedy" value={bad as number} clearable now={now} onChange={onChange} />);
      expect(screen.getByRole('button', { name: 'Kiedy: brak' }).textContent).toBe('Brak daty');
      expect(screen.queryByRole('button', { name: 'Wyczyść' })).toBeNull();
      open();
      expect(monthText()).toBe('marzec 2024');
      fireEvent.click(dayCells().find((cell) => cell.getAttribute('aria-label') === '12.03.2024')!);
      expect(onChange).toHaveBeenCalledWith(local(2024, 3, 12));
    },
  );
});
