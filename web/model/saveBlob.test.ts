// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { safeFileName } from './saveBlob';

// Each test gets the module afresh, so one test's handler does not reach the next.
const freshModule = () => import('./saveBlob');

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  vi.resetModules();
});

describe('safeFileName', () => {
  it.each([
    ['Sprawa :', 'sprawa-'],
    ['Ł', 'ł'],
    ['  Zeznania   świadka\tNowaka  ', 'zeznania-świadka-nowaka'],
    ['a\\b/c:d*e?f"g<h>i|j', 'abcdefghij'],
    ['\\/:*?"<>|', ''],
    ['   ', ''],
    ['Sprawa: Kowalski / 2024', 'sprawa-kowalski-2024'],
    ['ZAŻÓŁĆ GĘŚLĄ JAŹŃ', 'zażółć-gęślą-jaźń'],
    ['raport.v2', 'raport.v2'],
  ])('%j gives %j', (name, expected) => {
    expect(safeFileName(name)).toBe(expected);
  });
});

describe('saveBlob', () => {
  it('in a browser offers a download, answers true at once and keeps the address for 10 s', async () => {
    const { saveBlob, hasSaveHandler } = await freshModule();
    vi.useFakeTimers();
    const created = vi.spyOn(URL, 'createObjectURL').mockReturnValue('blob:plik-1');
    const revoked = vi.spyOn(URL, 'revokeObjectURL').mockImplementation(() => undefined);
    const clicks: { href: string; download: string; attached: boolean }[] = [];
    vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
      clicks.push({ href: this.href, download: this.download, attached: this.isConnected });
    });
    const blob = new Blob(['PNG']);

    expect(hasSaveHandler()).toBe(false);
    await expect(saveBlob(blob, 'tablica-zeznań świadka.png')).resolves.toBe(true);
    expect(created).toHaveBeenCalledWith(blob);
    expect(clicks).toEqual([{ href: 'blob:plik-1', download: 'tablica-zeznań świadka.png', attached: true }]);
    expect(document.querySelectorAll('a')).toHaveLength(0);

    vi.advanceTimersByTime(9999);
    expect(revoked).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(revoked).toHaveBeenCalledExactlyOnceWith('blob:plik-1');
  });

  it.each<[string, () => Promise<boolean>, boolean | Error]>([
    ['saved', async () => true, true],
    ['cancelled', async () => false, false],
    ['failed', async () => Promise.reject(new Error('Nie udało się zapisać pliku: brak miejsca')), new Error('Nie udało się zapisać pliku: brak miejsca')],
  ])('with a handler installed answers what it answers: %s', async (_name, answer, expected) => {
    const { saveBlob, setSaveHandler, hasSaveHandler } = await freshModule();
    const handler = vi.fn(answer);
    const click = vi.spyOn(HTMLAnchorElement.prototype, 'click');
    setSaveHandler(handler);
    expect(hasSaveHandler()).toBe(true);
    const blob = new Blob(['PK']);
    const saved = saveBlob(blob, 'archiwum.zip');
    if (expected instanceof Error) await expect(saved).rejects.toThrow(expected.message);
    else await expect(saved).resolves.toBe(expected);
    expect(handler).toHaveBeenCalledExactlyOnceWith(blob, 'archiwum.zip');
    expect(click).not.toHaveBeenCalled();
  });
});
