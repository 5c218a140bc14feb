// A small page build made for a test (a harness that exposes stores on the
// window), served from its own temporary folder.
//
//   const harness = await startHarness(join(here, 'harness/vite.config.mjs'));
//   await page.goto(harness.url);
//   await harness.close();                  // server and build folder
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { build } from 'vite';
import { startStaticServer } from './chromium.mjs';

export async function startHarness(configFile, prefix = 'morvenna-harness-') {
  const outDir = mkdtempSync(join(tmpdir(), prefix));
  try {
    await build({ configFile, build: { outDir } });
    const server = await startStaticServer(outDir);
    return {
      url: server.url,
      close: async () => {
        await server.close();
        rmSync(outDir, { recursive: true, force: true });
      },
    };
  } catch (error) {
    rmSync(outDir, { recursive: true, force: true });
    throw error;
  }
}
