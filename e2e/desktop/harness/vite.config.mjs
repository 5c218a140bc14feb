// One classic script (and its style sheet) that a test can run in a page it
// does not serve itself.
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
    cssCodeSplit: false,
    lib: { entry: `${here}harness.ts`, formats: ['iife'], name: 'desktopHarnessBundle', fileName: () => 'harness.js', cssFileName: 'harness' },
  },
});
