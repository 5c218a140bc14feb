// Benchmarks of the record core; not part of `make test`.
//   npx vitest run --config bench/model/vitest.config.mjs
import { defineConfig } from 'vitest/config';

// Measure what the built page runs: no development-only record freezing.
process.env.NODE_ENV = 'production';

export default defineConfig({
  test: {
    include: ['bench/model/**/*.bench.ts'],
    environment: 'node',
    testTimeout: 120000,
  },
});
