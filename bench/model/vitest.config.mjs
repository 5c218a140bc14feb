// Benchmarks of the record core; not part of `make test`.
//   npx vitest run --config bench/model/vitest.config.mjs
import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    include: ['bench/model/**/*.bench.ts'],
    environment: 'node',
    testTimeout: 120000,
  },
});
