// The local-file protocol, end to end: a file of a granted folder is shown
// through its asset URL; files outside every granted folder, also through a
// link inside it, are refused.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, realpathSync, symlinkSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { program, startDisplay, startHost } from './hostSession.mjs';
import { allowFolder, writeGrantedFolder } from '../support/grantedFolder.mjs';

// A 1 × 1 PNG.
const PIXEL = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==', 'base64');

let display;
let host;
let folder;
let outside;

before(async () => {
  assert.ok(existsSync(program), `${program} is missing: build the host first`);
  display = await startDisplay();
  host = await startHost(display.display, {
    prepareHome(home) {
      folder = join(home, 'sprawy');
      outside = join(home, 'poza');
      mkdirSync(folder);
      mkdirSync(outside);
      writeFileSync(join(folder, '.zdjęcie.png'), PIXEL);
      writeFileSync(join(outside, 'obce.png'), PIXEL);
      symlinkSync(outside, join(folder, 'link'));
      writeGrantedFolder(home, realpathSync(folder));
    },
  });
  assert.deepEqual(await allowFolder(host, realpathSync(folder)), { ok: realpathSync(folder) });
});

after(async () => {
  await host?.stop();
  display?.stop();
});

const SHOW = `
  const [path, done] = arguments;
  const image = new Image();
  image.onload = () => done('shown ' + image.naturalWidth + 'x' + image.naturalHeight);
  image.onerror = () => done('refused');
  image.src = window.__MORVENNA_IPC__.convertFileSrc(path);`;

test('a dot-named image of a granted folder is shown', async () => {
  assert.equal(await host.runAsync(SHOW, join(realpathSync(folder), '.zdjęcie.png')), 'shown 1x1');
});

test('files outside the granted folder are refused, also through a link inside it', async () => {
  assert.equal(await host.runAsync(SHOW, join(realpathSync(outside), 'obce.png')), 'refused');
  assert.equal(await host.runAsync(SHOW, join(realpathSync(folder), 'link', 'obce.png')), 'refused');
  assert.equal(await host.runAsync(SHOW, `${realpathSync(folder)}/../poza/obce.png`), 'refused');
  assert.equal(await host.runAsync(SHOW, '/etc/hostname'), 'refused');
  const diagnostics = host.stderr();
  assert.match(diagnostics, /asset: .*obce\.png: outside the granted folders/);
  assert.match(diagnostics, /asset: .*\.\..*: path with a "\.\." segment refused/);
});
