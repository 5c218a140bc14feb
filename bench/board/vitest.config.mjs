// The board bench in the program's native window; not part of `make test`.
//   npx vitest run --config bench/board/vitest.config.mjs
// It needs the built program (make build) and Xvfb.
import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    include: ['bench/board/**/*.bench.ts'],
    environment: 'node',
    testTimeout: 3600000,
    hookTimeout: 600000,
  },
});
