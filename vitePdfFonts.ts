// The chronicle's PDF fonts, Inter Regular and Bold as TrueType from the
// @expo-google-fonts/inter package, with the font's licence: served by the
// development server under /fonts/pdf/ and written there into the build, so
// that the desktop host's asset table holds them too. Nothing is copied into
// the work tree.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import type { Plugin } from 'vite';

const FONT_PACKAGE = '@expo-google-fonts/inter';

/** The served name under /fonts/pdf/ and the file of the package it comes from. */
export const PDF_FONT_FILES: readonly (readonly [string, string])[] = [
  ['Inter-Regular.ttf', '400Regular/Inter_400Regular.ttf'],
  ['Inter-Bold.ttf', '700Bold/Inter_700Bold.ttf'],
  ['OFL.txt', 'LICENSE_FONT'],
];

const URL_PREFIX = '/fonts/pdf/';

function packageDir(): string {
  const require = createRequire(import.meta.url);
  return dirname(require.resolve(`${FONT_PACKAGE}/package.json`));
}

function readFontFile(name: string): Buffer | null {
  const entry = PDF_FONT_FILES.find(([served]) => served === name);
  return entry === undefined ? null : readFileSync(join(packageDir(), entry[1]));
}

const CONTENT_TYPES: Record<string, string> = { ttf: 'font/ttf', txt: 'text/plain; charset=utf-8' };

export function pdfFonts(): Plugin {
  return {
    name: 'morvenna-pdf-fonts',
    configureServer(server) {
      server.middlewares.use((request, response, next) => {
        const path = (request.url ?? '').split('?')[0];
        if (!path.startsWith(URL_PREFIX)) {
          next();
          return;
        }
        const name = path.slice(URL_PREFIX.length);
        const bytes = readFontFile(name);
        if (bytes === null) {
          next();
          return;
        }
        response.setHeader('Content-Type', CONTENT_TYPES[name.split('.').pop() ?? ''] ?? 'application/octet-stream');
        response.end(bytes);
      });
    },
    generateBundle() {
      const dir = packageDir();
      for (const [served, file] of PDF_FONT_FILES) {
        this.emitFile({ type: 'asset', fileName: `fonts/pdf/${served}`, source: readFileSync(join(dir, file)) });
      }
    },
  };
}
