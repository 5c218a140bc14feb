// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import type { RecordingMoment } from '../../model/boardRecords';
import { MOMENTS_LIMIT_NOTE, MOMENT_TIME_ERROR, MomentsEditor, NO_MOMENTS_PASTED, type MomentsEditorProps } from './MomentsEditor';

afterEach(cleanup);

/** The editor over a list of its own; `sent` holds every list it was given. */
function renderEditor(initial: RecordingMoment[], props: Partial<MomentsEditorProps> = {}) {
  const sent: RecordingMoment[][] = [];
  function Holder() {
    const [moments, setMoments] = useState(initial);
    return (
      <MomentsEditor
        moments={moments}
        onChange={(next) => {
          sent.push(next);
          setMoments(next);
        }}
        {...props}
      />
    );
  }
  render(<Holder />);
  return { sent, last: () => sent.at(-1) };
}

const times = (count: number, from = 0): RecordingMoment[] =>
  Array.from({ length: count }, (_, i) => ({ t: from + i, label: `m${i}` }));
const rowTimes = () => screen.queryAllByRole('textbox', { name: /^Czas momentu / }).map((input) => (input as HTMLInputElement).value);
const typeNew = (text: string) => {
  const field = screen.getByRole('textbox', { name: 'Czas nowego momentu' });
  fireEvent.change(field, { target: { value: text } });
  fireEvent.keyDown(field, { key: 'Enter' });
};

describe('adding a moment', () => {
  it.each([
    [0, '0:00'],
    [83.9, '1:23'],
  ])('"+ Moment tutaj" at %s s adds %s', (currentTime, shown) => {
    const { last } = renderEditor([], { currentTime });
    expect(screen.queryByRole('textbox', { name: 'Czas nowego momentu' })).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: '+ Moment tutaj' }));
    expect(last()).toEqual([{ t: Math.floor(currentTime), label: '' }]);
    expect(rowTimes()).toEqual([shown]);
  });

  it.each([
    ['83:12', 4992, '1:23:12'],
    ['45', 45, '0:45'],
  ])('typed %s adds %s seconds shown as %s and empties the field', (text, t, shown) => {
    const { last } = renderEditor([]);
    typeNew(text);
    expect([last(), rowTimes()]).toEqual([[{ t, label: '' }], [shown]]);
    expect(screen.getByRole('textbox', { name: 'Czas nowego momentu' })).toHaveProperty('value', '');
  });

  it.each(['1:60', '1:2:3:4', 'abc', ''])('typed "%s" shows the time error, keeps the text and adds nothing', (text) => {
    const { sent } = renderEditor([]);
    typeNew(text);
    expect(screen.getByRole('alert').textContent).toBe(MOMENT_TIME_ERROR);
    expect(screen.getByRole('textbox', { name: 'Czas nowego momentu' })).toHaveProperty('value', text);
    expect(sent).toEqual([]);
    // Typing again hides the error.
    fireEvent.change(screen.getByRole('textbox', { name: 'Czas nowego momentu' }), { target: { value: '1' } });
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('at 200 moments disables every add control and says so', () => {
    const { sent } = renderEditor(times(200));
    for (const name of ['Dodaj moment', 'Wklej momenty']) expect(screen.getByRole('button', { name })).toHaveProperty('disabled', true);
    expect(screen.getByRole('textbox', { name: 'Czas nowego momentu' })).toHaveProperty('disabled', true);
    expect(screen.getByRole('status').textContent).toBe(MOMENTS_LIMIT_NOTE);
    cleanup();
    renderEditor(times(200), { currentTime: 5 });
    expect(screen.getByRole('button', { name: '+ Moment tutaj' })).toHaveProperty('disabled', true);
    expect(sent).toEqual([]);
  });
});

describe('editing a row', () => {
  it('moves a moment given an earlier time up, and an invalid time shows the error and stays', () => {
    const { last } = renderEditor([
      { t: 10, label: 'a' },
      { t: 20, label: 'b' },
    ]);
    const second = screen.getByRole('textbox', { name: 'Czas momentu 2' });
    fireEvent.change(second, { target: { value: '1:2:3:4' } });
    fireEvent.blur(second);
    expect(screen.getByRole('alert').textContent).toBe(MOMENT_TIME_ERROR);
    expect(second).toHaveProperty('value', '1:2:3:4');
    fireEvent.change(second, { target: { value: '5' } });
    fireEvent.keyDown(second, { key: 'Enter' });
    expect(last()).toEqual([
      { t: 5, label: 'b' },
      { t: 10, label: 'a' },
    ]);
    expect(rowTimes()).toEqual(['0:05', '0:10']);
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('commits a label on leaving it and removes a row with its ×', () => {
    const { last } = renderEditor([
      { t: 10, label: 'a' },
      { t: 20, label: 'b' },
    ]);
    const label = screen.getByRole('textbox', { name: 'Opis momentu 1' });
    fireEvent.change(label, { target: { value: 'strzały' } });
    fireEvent.blur(label);
    expect(last()).toEqual([
      { t: 10, label: 'strzały' },
      { t: 20, label: 'b' },
    ]);
    fireEvent.click(screen.getByRole('button', { name: 'Usuń moment 0:10' }));
    expect(last()).toEqual([{ t: 20, label: 'b' }]);
  });
});

describe('pasting moments', () => {
  const paste = (text: string) => {
    fireEvent.click(screen.getByRole('button', { name: 'Wklej momenty' }));
    fireEvent.change(screen.getByRole('textbox', { name: 'Momenty do wklejenia' }), { target: { value: text } });
    fireEvent.click(screen.getByRole('button', { name: 'Dodaj z listy' }));
  };

  it('reads a time, a separator and a label per line, skipping lines without a time', () => {
    const { last } = renderEditor([]);
    paste('1:23:45 - strzały\nbez czasu\n0:05 wjazd');
    expect(last()).toEqual([
      { t: 5, label: 'wjazd' },
      { t: 5025, label: 'strzały' },
    ]);
    expect(screen.queryByRole('textbox', { name: 'Momenty do wklejenia' })).toBeNull();
    expect(screen.getByRole('status').textContent).toBe('');
  });

  it('keeps the area open with a note when no line holds a moment', () => {
    const { sent } = renderEditor([]);
    paste('nic tu nie ma');
    expect(screen.getByRole('textbox', { name: 'Momenty do wklejenia' })).toHaveProperty('value', 'nic tu nie ma');
    expect(screen.getByRole('status').textContent).toBe(NO_MOMENTS_PASTED);
    expect(sent).toEqual([]);
  });

  it('adds the earliest that fit under 200, loses none of the list, and tells how many', () => {
    const existing = times(150, 10000);
    const { last } = renderEditor(existing);
    // 80 lines, latest first: the 50 earliest are 0:00 to 0:49.
    const lines = Array.from({ length: 80 }, (_, i) => `${79 - i} linia ${79 - i}`).join('\n');
    paste(lines);
    const result = last()!;
    expect(result).toHaveLength(200);
    expect(result.slice(0, 50).map((m) => m.t)).toEqual(Array.from({ length: 50 }, (_, i) => i));
    expect(result.slice(50)).toEqual(existing);
    expect(screen.getByRole('status').textContent).toBe('Dodano 50 z 80 — limit 200 momentów.');
  });
});
