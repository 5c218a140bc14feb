import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { pdfFonts } from './vitePdfFonts';

// The bundler's module runtime and Vite's preload helper: the functions
// through which the page's modules load one another. They go into one small
// chunk of their own that index.html preloads.
const INTEROP_MODULES = /^\0(?:rolldown\/runtime|vite\/preload-helper)/;

export default defineConfig({
  root: 'web',
  publicDir: 'public',
  base: '/',
  plugins: [react(), pdfFonts()],
  build: {
    outDir: '../dist',
    emptyOutDir: true,
    assetsDir: 'assets',
    sourcemap: false,
    rolldownOptions: {
      output: {
        codeSplitting: {
          groups: [{ name: 'interop', test: INTEROP_MODULES }],
        },
      },
    },
  },
});
