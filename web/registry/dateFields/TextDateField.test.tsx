// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { TextDateField } from './TextDateField';
import { validateRange } from './validateRange';

const local = (y: number, mo: number, d: number, h = 0, mi = 0) => new Date(y, mo - 1, d, h, mi).getTime();
const STORED = local(2024, 3, 7, 9, 5);

function Controlled({ optional, refuse }: { optional?: boolean; refuse?: (t: number | null) => string | null }) {
  const [value, setValue] = useState<number | null>(STORED);
  return (
    <TextDateField
      label="Początek"
      value={value}
      optional={optional}
      commit={(time) => {
        const message = refuse?.(time) ?? null;
        if (message === null) setValue(time);
        return message;
      }}
    />
  );
}

const input = () => screen.getByLabelText('Początek') as HTMLInputElement;
const type = (text: string) => fireEvent.change(input(), { target: { value: text } });
const enter = () => fireEvent.keyDown(input(), { key: 'Enter' });

afterEach(cleanup);

describe('TextDateField', () => {
  it('refuses an impossible date in place and brings the value back on Escape', () => {
    const commit = vi.fn(() => null);
    render(<TextDateField label="Początek" value={STORED} commit={commit} />);
    const outside = vi.fn();
    const escapes = (event: KeyboardEvent) => event.key === 'Escape' && outside();
    document.addEventListener('keydown', escapes);
    expect(input().value).toBe('07.03.2024 09:05');
    expect(input().placeholder).toBe('DD.MM.RRRR GG:MM');
    type('31.02.2024 10:00');
    enter();
    expect(commit).not.toHaveBeenCalled();
    const alert = screen.getByRole('alert');
    expect(alert.textContent).toBe('Niepoprawna data.');
    expect(input().value).toBe('31.02.2024 10:00');
    expect(input().getAttribute('aria-invalid')).toBe('true');
    expect(input().getAttribute('aria-describedby')).toBe(alert.id);
    fireEvent.keyDown(input(), { key: 'Escape' });
    expect(outside).not.toHaveBeenCalled();
    expect(input().value).toBe('07.03.2024 09:05');
    expect(screen.queryByRole('alert')).toBeNull();
    document.removeEventListener('keydown', escapes);
  });

  it('commits a typed time on blur and shows the stored value again', () => {
    render(<Controlled />);
    type(' 8.3.2024  7:00 ');
    fireEvent.blur(input());
    expect(input().value).toBe('08.03.2024 07:00');
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('keeps the typed text and shows the message the caller returns until typing goes on', () => {
    render(<Controlled refuse={(t) => validateRange(STORED, t!)} />);
    type('7.3.2024 9:05');
    enter();
    expect(screen.getByRole('alert').textContent).toBe('Koniec musi być po początku.');
    expect(input().value).toBe('7.3.2024 9:05');
    type('07.03.2024 09:0');
    expect(screen.queryByRole('alert')).toBeNull();
    type('07.03.2027 09:05');
    enter();
    expect(screen.getByRole('alert').textContent).toBe('Zakres może mieć najwyżej 2 lata.');
  });

  it('commits null when an optional field is emptied, and refuses an empty required one', () => {
    const commit = vi.fn(() => null);
    render(<TextDateField label="Początek" value={STORED} optional commit={commit} />);
    expect(input().placeholder).toBe('brak');
    type('   ');
    enter();
    expect(commit).toHaveBeenCalledWith(null);
    cleanup();
    const required = vi.fn(() => null);
    render(<TextDateField label="Początek" value={STORED} commit={required} />);
    type('');
    enter();
    expect(required).not.toHaveBeenCalled();
    expect(screen.getByRole('alert').textContent).toBe('Niepoprawna data.');
  });

  it('commits nothing on blur when nothing was typed, and follows a new value', () => {
    const commit = vi.fn(() => null);
    const { rerender } = render(<TextDateField label="Początek" value={null} optional commit={commit} />);
    expect(input().value).toBe('');
    fireEvent.blur(input());
    expect(commit).not.toHaveBeenCalled();
    rerender(<TextDateField label="Początek" value={STORED} optional commit={commit} />);
    expect(input().value).toBe('07.03.2024 09:05');
  });

  it('shows a value that is not a date as an empty field', () => {
    const commit = vi.fn(() => null);
    render(<TextDateField label="Początek" value={Number.NaN} optional commit={commit} />);
    expect(input().value).toBe('');
    type('08.03.2024 10:00');
    enter();
    expect(commit).toHaveBeenCalledWith(local(2024, 3, 8, 10, 0));
  });
});
