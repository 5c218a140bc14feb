// Detection of a full local database. Engines report the quota error directly,
// or wrapped (for example as the `inner` of a transaction's abort error).

export const STORAGE_FULL_MESSAGE = 'Brak miejsca w przeglądarce.';

export class StorageFullError extends Error {
  constructor(message: string = STORAGE_FULL_MESSAGE, options?: { cause?: unknown }) {
    super(message, options);
    this.name = 'StorageFullError';
  }
}

export function isQuotaExceeded(error: unknown): boolean {
  const seen = new Set<unknown>();
  let pending: unknown[] = [error];
  while (pending.length > 0) {
    const next: unknown[] = [];
    for (const candidate of pending) {
      if (candidate === null || typeof candidate !== 'object' || seen.has(candidate)) continue;
      seen.add(candidate);
      const record = candidate as { name?: unknown; inner?: unknown; cause?: unknown };
      if (record.name === 'QuotaExceededError') return true;
      next.push(record.inner, record.cause);
    }
    pending = next;
  }
  return false;
}

/** Awaits the operation; a quota failure becomes a `StorageFullError`, others pass unchanged. */
export async function withQuotaCheck<T>(operation: () => PromiseLike<T>): Promise<T> {
  try {
    return await operation();
  } catch (error) {
    if (isQuotaExceeded(error)) throw new StorageFullError(STORAGE_FULL_MESSAGE, { cause: error });
    throw error;
  }
}
