// One classic script that the test runs inside the program's own page.
import { fileURLToPath } from 'node:url';
import react from '@vitejs/plugin-react';
import { defineConfig } from 'vite';

const here = fileURLToPath(new URL('.', import.meta.url));

export default defineConfig({
  root: here,
  logLevel: 'warn',
  plugins: [react()],
  define: { 'process.env.NODE_ENV': JSON.stringify('production') },
  build: {
    emptyOutDir: true,
    sourcemap: false,
    lib: { entry: `${here}harness.ts`, formats: ['iife'], name: 'pageSaveHarnessBundle', fileName: () => 'harness.js' },
  },
});
