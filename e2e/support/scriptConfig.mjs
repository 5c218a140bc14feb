// The build of one classic script (harness.ts beside the config) that a test
// runs in a page it does not serve itself, built as the program's page is:
// production React, no source maps.
import react from '@vitejs/plugin-react';
import { defineConfig } from 'vite';

/** The configuration for `<here>harness.ts` as one script `harness.js` named `name`; `css` keeps its styles in one `harness.css`. */
export function scriptConfig(here, name, { css = false } = {}) {
  return defineConfig({
    root: here,
    logLevel: 'warn',
    plugins: [react()],
    define: { 'process.env.NODE_ENV': JSON.stringify('production') },
    build: {
      emptyOutDir: true,
      sourcemap: false,
      ...(css ? { cssCodeSplit: false } : {}),
      lib: {
        entry: `${here}harness.ts`,
        formats: ['iife'],
        name,
        fileName: () => 'harness.js',
        ...(css ? { cssFileName: 'harness' } : {}),
      },
    },
  });
}
