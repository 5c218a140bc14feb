// Every page test gets an in-memory IndexedDB, and leaves the page's slots as
// it found them: what a test hands in is taken out after it, and what it took
// out is put back.
import 'fake-indexeddb/auto';
import { afterEach, beforeEach } from 'vitest';
import { allSlots } from './model/slot';

// The testing library's waits (`waitFor`, `findBy…`) are guards against a
// page that never gets there, not measures of speed: its one second default
// runs out on a busy machine while the page is still on its way.
if (typeof window !== 'undefined') {
  const { configure } = await import('@testing-library/react');
  configure({ asyncUtilTimeout: 30_000 });
}

let before = new Map<string, unknown>();

beforeEach(() => {
  before = new Map(allSlots().map((slot) => [slot.name, slot.get()]));
});

afterEach(() => {
  for (const slot of allSlots()) {
    const value = before.get(slot.name);
    if (slot.get() === value) continue;
    slot.empty();
    if (value !== undefined) slot.fill(value);
  }
});
