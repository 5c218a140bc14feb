import { afterEach, describe, expect, it, vi } from 'vitest';
import { askPrompt, setPromptLoader, type Ask } from './askPrompt';

const question = { title: 'Pytanie', text: 'Na pewno?', buttons: ['Tak', 'Nie'], cancel: 1 };

afterEach(() => setPromptLoader(null));

describe('askPrompt', () => {
  it('loads the prompt module at the first question only, and tries again after a failed load', async () => {
    const ask: Ask = vi.fn(async () => 1);
    const load = vi.fn<() => Promise<Ask>>().mockRejectedValueOnce(new Error('chunk')).mockResolvedValue(ask);
    setPromptLoader(load);
    expect(load).not.toHaveBeenCalled();
    await expect(askPrompt(question)).rejects.toThrow('chunk');
    expect(await askPrompt(question)).toBe(1);
    expect(await askPrompt(question)).toBe(1);
    expect(load).toHaveBeenCalledTimes(2);
    expect(ask).toHaveBeenCalledWith(question);
  });

  it('fails without a loader', async () => {
    await expect(askPrompt(question)).rejects.toThrow();
  });
});
