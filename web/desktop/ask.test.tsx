// @vitest-environment jsdom
import { act, fireEvent, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { isDialogOpen } from '../ui/keyTargets';
import { ask, OVERLAY_ID } from './ask';
import { ASK_WITHDRAWN, type AskOptions } from './askOptions';
import { WAIT } from '../testDeadline';

const QUESTION: AskOptions = {
  title: 'Folder quovr jest otwarty w innym oknie aplikacji Morvenna',
  text: '/home/ala/M\n\nPrzejąć?',
  buttons: ['Zamknij', 'Przejmij mimo to'],
  danger: 1,
};

/** Asks inside act, so the prompt is on screen when it returns (wrapped: an async function would wait for the answer). */
async function asking(options: AskOptions): Promise<{ answer: Promise<number> }> {
  let answer!: Promise<number>;
  await act(async () => {
    answer = ask(options);
  });
  return { answer };
}

const prompt = () => screen.getByRole('alertdialog');
const buttons = () => [...prompt().querySelectorAll('button')];
const overlay = () => document.getElementById(OVERLAY_ID);

afterEach(() => {
  expect(screen.queryByRole('alertdialog')).toBeNull();
  document.body.querySelectorAll(`body > :not(#${OVERLAY_ID})`).forEach((node) => node.remove());
  vi.restoreAllMocks();
});

describe('ask', () => {
  it('shows the question as a modal prompt with the last button focused and answers the pressed index', async () => {
    const { answer } = await asking(QUESTION);
    const dialog = prompt();
    expect(dialog.getAttribute('aria-modal')).toBe('true');
    expect(dialog.getAttribute('aria-label')).toBe(QUESTION.title);
    expect(dialog.className).toBe('modal desktop-modal');
    expect(dialog.parentElement!.className).toBe('modal-backdrop');
    expect(dialog.querySelector('h2')!.textContent).toBe(QUESTION.title);
    expect(dialog.querySelector('p')!.textContent).toBe(QUESTION.text);
    expect(buttons().map((button) => [button.textContent, button.className, button.type])).toEqual([
      ['Zamknij', '', 'button'],
      ['Przejmij mimo to', 'danger', 'button'],
    ]);
    expect(document.activeElement).toBe(buttons()[1]);
    // The backdrop does not answer.
    fireEvent.click(dialog.parentElement!);
    expect(screen.queryByRole('alertdialog')).not.toBeNull();
    fireEvent.click(buttons()[1]);
    await expect(answer).resolves.toBe(1);
    expect(overlay()!.childElementCount).toBe(0);
    expect(document.querySelectorAll(`#${OVERLAY_ID}`)).toHaveLength(1);
  });

  it('takes a shown question down when its asker withdraws it, and never shows one withdrawn while it waited', async () => {
    const first = new AbortController();
    const second = new AbortController();
    let shown!: Promise<number>;
    let waiting!: Promise<number>;
    await act(async () => {
      shown = ask(QUESTION, first.signal);
      waiting = ask({ ...QUESTION, title: 'Drugie' }, second.signal);
    });
    expect(prompt().getAttribute('aria-label')).toBe(QUESTION.title);
    second.abort();
    await act(async () => first.abort());
    await expect(shown).resolves.toBe(ASK_WITHDRAWN);
    await expect(waiting).resolves.toBe(ASK_WITHDRAWN);
    expect(screen.queryByRole('alertdialog')).toBeNull();
    // Answered questions are not withdrawn later.
    const third = new AbortController();
    let answer!: Promise<number>;
    await act(async () => {
      answer = ask(QUESTION, third.signal);
    });
    fireEvent.click(buttons()[0]);
    third.abort();
    await expect(answer).resolves.toBe(0);
  });

  it('shows two prompts asked at once one after the other', async () => {
    let first!: Promise<number>;
    let second!: Promise<number>;
    let secondAnswered = false;
    await act(async () => {
      first = ask({ title: 'Pierwsze', text: '', buttons: ['A', 'B'] });
      second = ask({ title: 'Drugie', text: '', buttons: ['C', 'D', 'E'] });
      void second.then(() => (secondAnswered = true));
    });
    expect(screen.getAllByRole('alertdialog')).toHaveLength(1);
    expect(prompt().getAttribute('aria-label')).toBe('Pierwsze');
    fireEvent.click(buttons()[0]);
    await expect(first).resolves.toBe(0);
    await vi.waitFor(() => expect(prompt().getAttribute('aria-label')).toBe('Drugie'), WAIT);
    expect(secondAnswered).toBe(false);
    fireEvent.click(buttons()[2]);
    await expect(second).resolves.toBe(2);
  });

  it.each<[string, number, number | undefined]>([
    ['without cancel', 0, undefined],
    ['with cancel 1', 1, 1],
  ])('Escape on a prompt %s answers %i and reaches no shell key handler', async (_name, index, cancel) => {
    const shellKeys = vi.fn();
    document.addEventListener('keydown', shellKeys);
    window.addEventListener('keydown', shellKeys);
    const { answer } = await asking({ ...QUESTION, cancel });
    expect(isDialogOpen()).toBe(true);
    const notPrevented = fireEvent.keyDown(document.activeElement!, { key: 'Escape' });
    await expect(answer).resolves.toBe(index);
    expect(notPrevented).toBe(false);
    expect(shellKeys).not.toHaveBeenCalled();
    expect(isDialogOpen()).toBe(false);
    document.removeEventListener('keydown', shellKeys);
    window.removeEventListener('keydown', shellKeys);
  });

  it('a prompt that fails to show does not block the next', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    // Outside act: React reports the failed rendering to the prompt's root instead of throwing it here.
    const broken = ask({ title: 'x', text: { nie: 'tekst' } as unknown as string, buttons: ['OK'] });
    const next = ask({ title: 'Następne', text: '', buttons: ['OK'] });
    await expect(broken).rejects.toThrow(/Objects are not valid as a React child/);
    await vi.waitFor(() => expect(prompt().getAttribute('aria-label')).toBe('Następne'), WAIT);
    fireEvent.click(buttons()[0]);
    await expect(next).resolves.toBe(0);
  });

  it('keeps Tab inside the prompt and gives the focus back when it closes', async () => {
    const opener = document.createElement('button');
    opener.textContent = 'Otwórz';
    const after = document.createElement('button');
    document.body.prepend(opener);
    document.body.append(after);
    opener.focus();
    const { answer } = await asking({ title: 'Pytanie', text: '', buttons: ['A', 'B', 'C'] });
    const [a, , c] = buttons();
    expect(document.activeElement).toBe(c);
    fireEvent.keyDown(c, { key: 'Tab' });
    expect(document.activeElement).toBe(a);
    fireEvent.keyDown(a, { key: 'Tab', shiftKey: true });
    expect(document.activeElement).toBe(c);
    after.focus();
    fireEvent.keyDown(after, { key: 'Tab' });
    expect(document.activeElement).toBe(a);
    fireEvent.click(a);
    await expect(answer).resolves.toBe(0);
    await vi.waitFor(() => expect(document.activeElement).toBe(opener), WAIT);
  });
});
