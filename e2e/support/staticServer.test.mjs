// The static server the end-to-end tests serve pages from: a browser may keep
// what it fetched (and the code it compiled from it) only as long as the file
// is unchanged, and nothing outside the served folder is ever given out.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { BLANK_PATH, startStaticServer } from './chromium.mjs';
import { STAND_IN_TILES_COOKIE, tilePng } from './tilePictures.mjs';

let parent;
let dir;
let server;

before(async () => {
  parent = mkdtempSync(join(tmpdir(), 'morvenna-static-server-'));
  dir = join(parent, 'served');
  mkdirSync(dir);
  writeFileSync(join(parent, 'poza.txt'), 'tajne');
  writeFileSync(join(dir, 'index.html'), '<!doctype html><title>strona</title>');
  writeFileSync(join(dir, 'app.js'), 'console.log(1);');
  server = await startStaticServer(dir);
});

after(async () => {
  await server?.close();
  rmSync(parent, { recursive: true, force: true });
});

const get = (path, headers = {}) => fetch(new URL(path, server.url), { headers });

describe('the static server of the end-to-end tests', () => {
  it('answers an unchanged file asked again with its tag by 304, and serves a changed one anew', async () => {
    const first = await get('app.js');
    assert.equal(first.status, 200);
    assert.equal(first.headers.get('cache-control'), 'no-cache');
    assert.equal(first.headers.get('content-type'), 'text/javascript');
    assert.equal(await first.text(), 'console.log(1);');
    const tag = first.headers.get('etag');
    assert.ok(tag);

    const again = await get('app.js', { 'if-none-match': tag });
    assert.equal(again.status, 304);
    assert.equal(await again.text(), '');

    // Changed to a text of the same length, and to the same length with another time.
    writeFileSync(join(dir, 'app.js'), 'console.log(2);');
    utimesSync(join(dir, 'app.js'), new Date(), new Date(Date.now() + 5_000));
    const changed = await get('app.js', { 'if-none-match': tag });
    assert.equal(changed.status, 200);
    assert.equal(await changed.text(), 'console.log(2);');
    assert.notEqual(changed.headers.get('etag'), tag);
  });

  it('lets the browser keep a built file named by its hash without asking again, nothing else', async () => {
    mkdirSync(join(dir, 'assets'), { recursive: true });
    for (const name of ['index-Bx3_k9-Q.js', 'styles-D5lVddH7.css', 'index.js', 'font-Bx3_k9-Q.woff2']) writeFileSync(join(dir, 'assets', name), 'x');
    const kept = async (path) => (await get(path)).headers.get('cache-control');
    assert.equal(await kept('assets/index-Bx3_k9-Q.js'), 'max-age=31536000, immutable');
    assert.equal(await kept('assets/styles-D5lVddH7.css'), 'max-age=31536000, immutable');
    assert.equal(await kept('assets/font-Bx3_k9-Q.woff2'), 'max-age=31536000, immutable');
    for (const path of ['assets/index.js', 'app.js', 'assets/nie-ma-Bx3_k9-Q.js']) assert.equal(await kept(path), 'no-cache', path);
  });

  it('gives index.html for an unknown path, with the tag of index.html', async () => {
    const page = await get('sprawy/nowa');
    assert.equal(page.status, 200);
    assert.equal(page.headers.get('content-type'), 'text/html');
    assert.equal(await page.text(), '<!doctype html><title>strona</title>');
    const again = await get('inna/droga', { 'if-none-match': page.headers.get('etag') });
    assert.equal(again.status, 304);
  });

  it('gives the page it was given for the root and unknown paths, the folder\'s files as they are', async () => {
    mkdirSync(join(dir, 'strony', 'druga'), { recursive: true });
    writeFileSync(join(dir, 'strony', 'druga', 'index.html'), '<!doctype html><title>druga</title>');
    const other = await startStaticServer(dir, { index: 'strony/druga/index.html' });
    try {
      for (const path of ['', 'sprawy/nowa', '__blank/x']) {
        const page = await fetch(new URL(path, other.url));
        assert.equal(await page.text(), '<!doctype html><title>druga</title>', path);
      }
      assert.equal(await (await fetch(new URL('index.html', other.url))).text(), '<!doctype html><title>strona</title>');
      assert.equal(await (await fetch(new URL('__blank?x=1', other.url))).text(), '<!doctype html><title>-</title>');
    } finally {
      await other.close();
    }
    await assert.rejects(startStaticServer(dir, { index: '../poza.txt' }));
  });

  it('gives a blank page, kept by nothing, at the blank path, whatever the cookie', async () => {
    for (const headers of [{}, { cookie: `${STAND_IN_TILES_COOKIE}=1` }]) {
      const blank = await get(BLANK_PATH, headers);
      assert.equal(blank.status, 200);
      assert.equal(blank.headers.get('content-type'), 'text/html');
      assert.equal(blank.headers.get('cache-control'), 'no-store');
      assert.equal(await blank.text(), '<!doctype html><title>-</title>');
    }
  });

  it('gives stand-in tiles under /maps/ to a page that asks for them by its cookie, and only there', async () => {
    const marked = { cookie: `other=2; ${STAND_IN_TILES_COOKIE}=1` };
    const manifest = await get('maps/manifest.json', marked);
    assert.equal(manifest.headers.get('content-type'), 'application/json');
    assert.ok(JSON.parse(await manifest.text()));
    const tile = await get('maps/main/atlas/3/2/5.png', marked);
    assert.equal(tile.status, 200);
    assert.equal(tile.headers.get('cache-control'), 'no-store');
    assert.deepEqual(Buffer.from(await tile.arrayBuffer()), tilePng(3, 2, 5));
    assert.equal((await get('maps/nic.txt', marked)).status, 404);
    assert.equal(await (await get('index.html', marked)).text(), '<!doctype html><title>strona</title>');
    for (const headers of [{}, { cookie: `${STAND_IN_TILES_COOKIE}=0` }]) {
      assert.equal(await (await get('maps/main/atlas/3/2/5.png', headers)).text(), '<!doctype html><title>strona</title>');
    }
  });

  it('gives nothing from outside the served folder', async () => {
    for (const path of ['/..%2Fpoza.txt', '/%2E%2E/poza.txt', '/a/..%2F..%2Fpoza.txt', '/..%2Fserved%2F..%2Fpoza.txt', '/%00', '/%E0%A4%A']) {
      const response = await get(path);
      const body = await response.text();
      assert.ok(response.status === 404 || body.startsWith('<!doctype html>'), `${path}: ${response.status} ${body}`);
      assert.ok(!body.includes('tajne'), `${path} reached the file beside the served folder`);
    }
  });
});
