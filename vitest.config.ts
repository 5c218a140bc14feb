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
    // times as long as alone (with every core busy, ten times or more: a test
    // of one second's work then takes twenty). Waits inside tests keep their
    // own deadlines.
    testTimeout: 120_000,
    hookTimeout: 120_000,
  },
});
