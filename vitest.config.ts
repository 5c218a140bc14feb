import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';

export default defineConfig({
  plugins: [react()],
  test: {
    include: ['web/**/*.test.{ts,tsx}'],
    environment: 'node',
    passWithNoTests: true,
    setupFiles: ['web/testSetup.ts'],
    // The time limit of a test is a guard against a hang, not a measure of
    // speed: CI and this machine run many builds at once, and tests that do
    // real CPU work (thousands of records, rendered dialogs) then take several
    // times as long as alone. Waits inside tests keep their own deadlines.
    testTimeout: 30_000,
    hookTimeout: 30_000,
  },
});
