// The waits of the page tests outlast a busy second, and keep a limit a test gives.
import { expect, it, vi } from 'vitest';

it('lets vi.waitFor wait past the one second of its default', async () => {
  const start = Date.now();
  await vi.waitFor(() => expect(Date.now() - start).toBeGreaterThan(1200));
});

it('keeps the limit a test gives vi.waitFor, as a number or in its options', async () => {
  const start = Date.now();
  const never = () => expect(Date.now() - start).toBeGreaterThan(60_000);
  await expect(vi.waitFor(never, { timeout: 200 })).rejects.toThrow();
  await expect(vi.waitFor(never, 200)).rejects.toThrow();
});
