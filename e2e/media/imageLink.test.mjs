// Image links in Chromium, as a browser page takes them: against a server of
// the test's own on 127.0.0.1 (another origin than the page), a reply without
// CORS permission, a 404, a body of exactly 100 MiB without a length and an
// endless body, which is cut off past the limit long before the 60 s timer.
// Also the desktop save handler's toasts, looked at in both themes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startHarnessBrowser } from '../support/harness.mjs';
import { waitFor } from '../support/gtkDialogs.mjs';
import { screenshotDir } from '../support/screenshots.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const screenDir = screenshotDir('media');
const MAX_LINK_IMAGE_BYTES = 104857600;
const CORS_MESSAGE = 'Ta strona nie pozwala pobrać obrazu — zapisz go i wgraj z dysku albo skopiuj obraz i wklej Ctrl+V.';
const TOO_BIG_MESSAGE = 'Obraz jest za duży (limit 100 MB).';
const CHUNK = Buffer.alloc(64 * 1024, 0x2a);

let app;
let images;
/** What the server saw of its endless reply: bytes handed to the socket, and when the client went. */
const endless = { sent: 0, closedAt: null };

/** Writes `total` bytes (Infinity: until the client goes) in chunks, waiting whenever the socket is full. */
function stream(response, total, seen = { sent: 0 }) {
  let closed = false;
  response.on('close', () => {
    closed = true;
  });
  const pump = () => {
    while (!closed && seen.sent < total) {
      const chunk = total - seen.sent < CHUNK.length ? CHUNK.subarray(0, total - seen.sent) : CHUNK;
      seen.sent += chunk.length;
      if (!response.write(chunk)) {
        response.once('drain', pump);
        return;
      }
    }
    if (!closed) response.end();
  };
  pump();
}

before(async () => {
  images = createServer((request, response) => {
    const cors = { 'access-control-allow-origin': '*' };
    switch (new URL(request.url, 'http://x').pathname) {
      case '/bez-cors.png':
        response.writeHead(200, { 'content-type': 'image/png' }).end('PNG');
        break;
      case '/brak.png':
        response.writeHead(404, { ...cors, 'content-type': 'text/plain' }).end('nie ma');
        break;
      case '/sto-mib':
        response.writeHead(200, { ...cors, 'content-type': 'image/png' });
        stream(response, MAX_LINK_IMAGE_BYTES);
        break;
      case '/bez-konca.png':
        response.writeHead(200, { ...cors, 'content-type': 'image/png' });
        response.on('close', () => {
          endless.closedAt = Date.now();
        });
        stream(response, Infinity, endless);
        break;
      default:
        response.writeHead(404).end();
    }
  });
  await new Promise((done) => images.listen(0, '127.0.0.1', done));
  app = await startHarnessBrowser(join(here, 'harness/harness.tsx'), { prefix: 'morvenna-media-', ready: '.app-shell', reuse: true });
});

after(async () => {
  await app?.close();
  images?.closeAllConnections();
  await new Promise((done) => images?.close(done) ?? done());
});

const imageUrl = (path) => `http://127.0.0.1:${images.address().port}${path}`;
const fetchLink = (page, path) => page.evaluate((address) => window.__mediaHarness.fetchLink(address), imageUrl(path));

describe('image links in a browser', () => {
  it('words a refusal by the CORS rules and a 404', async () => {
    await app.withPage({}, async (page) => {
      assert.deepEqual(await fetchLink(page, '/bez-cors.png'), { error: `ImageLinkError: ${CORS_MESSAGE}` });
      assert.deepEqual(await fetchLink(page, '/brak.png'), { error: 'ImageLinkError: Nie udało się pobrać obrazu (błąd 404).' });
    });
  });

  it('takes a body of exactly 100 MiB sent without a length', async () => {
    await app.withPage({}, async (page) => {
      assert.deepEqual(await fetchLink(page, '/sto-mib'), { name: 'sto-mib.png', type: 'image/png', size: MAX_LINK_IMAGE_BYTES });
    });
  });

  it('cuts an endless body off past the limit, closing the connection well before the 60 s timer', async () => {
    await app.withPage({}, async (page) => {
      assert.deepEqual(await fetchLink(page, '/bez-konca.png'), { error: `ImageLinkError: ${TOO_BIG_MESSAGE}` });
      await waitFor(() => endless.closedAt !== null, 'the server to see the connection closed', 30000);
      assert.ok(endless.sent > MAX_LINK_IMAGE_BYTES, `only ${endless.sent} bytes were sent`);
      // The page read at most one byte past the limit; the rest lay in the buffers
      // between the server and the page, which grow on a busy machine (21 MiB
      // were seen at a load of 40 on 8 cores). A page reading on to the end would
      // never stop, so the bound only has to be finite.
      assert.ok(endless.sent <= MAX_LINK_IMAGE_BYTES + 1 + 64 * 1024 * 1024, `${endless.sent} bytes were sent`);
    });
  });
});

describe('the desktop save handler’s toasts', () => {
  for (const theme of ['pd', 'crime']) {
    it(`shows where the file went and a failed showing (${theme})`, async () => {
      await app.withPage({ theme }, async (page) => {
        assert.equal(await page.evaluate(() => window.__mediaHarness.saveAsDesktop('/home/ala/Eksport/tablica-zeznań świadka.png', 'Nie można pokazać tego pliku.')), true);
        await page.getByText('Zapisano: /home/ala/Eksport/tablica-zeznań świadka.png').waitFor();
        await page.screenshot({ path: join(screenDir, `saved-toast-${theme}.png`) });
        await page.getByRole('button', { name: 'Pokaż w folderze' }).click();
        await page.getByText('Nie udało się pokazać pliku: Nie można pokazać tego pliku.').waitFor();
        await page.screenshot({ path: join(screenDir, `reveal-failed-toast-${theme}.png`) });
      });
    });
  }
});
