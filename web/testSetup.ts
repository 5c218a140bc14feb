// Every page test gets an in-memory IndexedDB, and leaves the page's slots as
// it found them: what a test hands in is taken out after it, and what it took
// out is put back.
import 'fake-indexeddb/auto';
import { afterEach, beforeEach, vi } from 'vitest';
import { allSlots } from './model/slot';

// The testing library's waits (`waitFor`, `findBy…`) are guards against a
// page that never gets there, not measures of speed: its one second default
// runs out on a busy machine while the page is still on its way.
if (typeof window !== 'undefined') {
  const { configure } = await import('@testing-library/react');
  configure({ asyncUtilTimeout: 30_000 });
}

// Vitest's own `vi.waitFor` gives up after one second as well: it gets the
// same 30 s, unless a test asks for its own. Done once per worker, where the
// files share `vi`.
const PATIENT = Symbol.for('morvenna.patientWaitFor');
if (!(PATIENT in vi.waitFor)) {
  const waitFor = vi.waitFor;
  const patient: typeof vi.waitFor = (callback, options) =>
    waitFor(callback, typeof options === 'number' ? options : { timeout: 30_000, ...options });
  vi.waitFor = Object.assign(patient, { [PATIENT]: true });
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
