// Benchmarks of the timelines; not part of `make test`.
//   npx vitest run --config bench/timelines/vitest.config.mjs
import { defineConfig } from 'vitest/config';

// Measure what the built page runs: no development-only record freezing.
process.env.NODE_ENV = 'production';

export default defineConfig({
  test: {
    include: [process.env.BENCH_FILE ?? 'bench/timelines/**/*.bench.ts'],
    environment: 'node',
    setupFiles: ['web/testSetup.ts'],
    testTimeout: 600000,
  },
});
