import { afterEach, describe, expect, it, vi } from 'vitest';
import { db } from './localDatabase';
import { dbPutCase } from './persistence';
import { newCase } from './recordFactories';
import { isQuotaExceeded, StorageFullError, withQuotaCheck } from './storageFull';

const quota = () => Object.assign(new Error('quota'), { name: 'QuotaExceededError' });

afterEach(() => {
  vi.restoreAllMocks();
});

describe('isQuotaExceeded', () => {
  const cyclic: Record<string, unknown> = { name: 'AbortError' };
  cyclic.inner = cyclic;
  it.each([
    ['the quota error itself', quota(), true],
    ['a DOMException-like object', { name: 'QuotaExceededError' }, true],
    ['nested as inner', { name: 'AbortError', inner: quota() }, true],
    ['nested as cause', new Error('x', { cause: quota() }), true],
    ['nested twice', { name: 'AbortError', inner: { name: 'DatabaseClosedError', cause: quota() } }, true],
    ['another error', new Error('nope'), false],
    ['an abort without a cause', { name: 'AbortError', inner: null }, false],
    ['a cycle without a quota error', cyclic, false],
    ['null', null, false],
    ['a text', 'QuotaExceededError', false],
    ['undefined', undefined, false],
  ])('%s -> %s', (_name, error, expected) => {
    expect(isQuotaExceeded(error)).toBe(expected);
  });
});

describe('withQuotaCheck', () => {
  it('turns a quota failure into StorageFullError with the Polish message', async () => {
    const failure = withQuotaCheck(() => Promise.reject({ name: 'AbortError', inner: quota() }));
    await expect(failure).rejects.toBeInstanceOf(StorageFullError);
    await expect(failure).rejects.toMatchObject({ name: 'StorageFullError', message: 'Brak miejsca w przeglądarce.' });
  });

  it('passes other failures and results unchanged', async () => {
    const other = new Error('inne');
    await expect(withQuotaCheck(() => Promise.reject(other))).rejects.toBe(other);
    await expect(withQuotaCheck(() => Promise.resolve(7))).resolves.toBe(7);
  });

  it('reports a database write refused for quota, wrapped in an abort, as StorageFullError', async () => {
    vi.spyOn(db.cases, 'put').mockImplementation(() =>
      Promise.reject(Object.assign(new Error('Transaction aborted'), { name: 'AbortError', inner: quota() })) as never,
    );
    await expect(dbPutCase(newCase('x'))).rejects.toMatchObject({ name: 'StorageFullError' });
  });
});
