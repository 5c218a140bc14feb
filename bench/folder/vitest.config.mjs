// The storage-folder benchmark; not part of `make test`.
//   npx vitest run --config bench/folder/vitest.config.mjs
// It needs the built program (make build) and Xvfb for its native half.
import { defineConfig } from 'vitest/config';

// Measure what the built page runs: no development-only record freezing.
process.env.NODE_ENV = 'production';

export default defineConfig({
  test: {
    include: ['bench/folder/**/*.bench.ts'],
    environment: 'node',
    setupFiles: ['fake-indexeddb/auto'],
    testTimeout: 1800000,
    hookTimeout: 600000,
  },
});
