// Starts each Node opening of the folder benchmark in a fresh process: the
// child script (nodeChild.ts) is bundled once, its packages included.
import { execFileSync } from 'node:child_process';
import { join, resolve } from 'node:path';
import { build } from 'vite';
import type { OpenMeasure } from './nodeRun';

/** Bundles nodeChild.ts, its packages included, into one script for Node beside `folder`; answers its path. */
export async function buildNodeOpen(folder: string): Promise<string> {
  const here = resolve(new URL('.', import.meta.url).pathname);
  const out = `${folder}.node-script`;
  await build({
    configFile: false,
    logLevel: 'warn',
    define: { 'process.env.NODE_ENV': JSON.stringify('production') },
    ssr: { noExternal: true },
    build: { ssr: join(here, 'nodeChild.ts'), outDir: out, emptyOutDir: true, rollupOptions: { output: { format: 'es', entryFileNames: 'nodeChild.mjs' } } },
  });
  return join(out, 'nodeChild.mjs');
}

/** One opening in a fresh Node process running the built script. */
export function measureNodeOpenApart(script: string, root: string, name: string): OpenMeasure {
  return JSON.parse(execFileSync(process.execPath, [script, root, name], { encoding: 'utf8', maxBuffer: 1 << 24 })) as OpenMeasure;
}
