// The archive export benchmark; not part of `make test`.
//   npx vitest run --config bench/archive/vitest.config.mjs
// It runs in Chromium; the native host is not measured.
import { defineConfig } from 'vitest/config';

// Measure what the built page runs: no development-only record freezing.
process.env.NODE_ENV = 'production';

export default defineConfig({
  test: {
    include: ['bench/archive/**/*.bench.ts'],
    environment: 'node',
    setupFiles: ['fake-indexeddb/auto'],
    testTimeout: 1800000,
    hookTimeout: 600000,
  },
});
