// How long a page test waits for a condition before it fails (vi.waitFor and
// Testing Library's waitFor/findBy, whose own default is one second). It
// guards against a hang and is no measure of speed: these tests run beside
// many other builds, where a step of a few milliseconds may take seconds.
export const WAIT = { timeout: 30_000 } as const;
