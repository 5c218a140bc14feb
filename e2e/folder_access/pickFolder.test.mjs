// pick_folder through the real GTK folder chooser under Xvfb, driven with
// xdotool. A small GTK program (folder_access_pick_probe, built with the host
// tests) opens a window "main", runs the set-up step (which writes the
// registry file) and then pick_folder as often as asked, printing each answer
// as one JSON line with the scopes granted so far.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, realpathSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { chooseShownFolder, chooserOpensInWorkingFolder, probeOnOwnScreen, waitFor } from '../support/gtkDialogs.mjs';

const { probe, display, xdotool } = probeOnOwnScreen('folder_access_pick_probe');
const TITLE = 'Wybierz folder ze sprawami';
const PROTECTED = 'Wybierz konkretny folder (nie cały dysk ani cały katalog domowy).';

// A fresh home with the chooser set to open in the working folder (the
// user's own chooser preference, kept in a key file) and no session bus. The
// chooser is answered with its "Wybierz" button (alt+w), which picks the
// folder it shows: the probe runs in the folder to pick. Typing a path would
// race with the chooser's own completion, which can arrive at any time.
function freshHome() {
  const home = realpathSync(mkdtempSync(join(tmpdir(), 'morvenna-pick-e2e-')));
  chooserOpensInWorkingFolder(home);
  return home;
}

const registryFile = (home) => join(home, '.config', 'pl.morvenna.test', 'uprawnienia-folderow.json');
const registry = (home) => JSON.parse(readFileSync(registryFile(home), 'utf8'));

// Runs the probe in `folder` for `picks` choices; `before(n)` runs once the
// n-th chooser shows, then `press()` answers it. Answers the probe's JSON lines.
async function pickWith(home, folder, picks, before, press = () => chooseShownFolder(display())) {
  const child = spawn(probe, [TITLE, String(picks)], {
    cwd: folder,
    env: {
      ...process.env,
      DISPLAY: display(),
      HOME: home,
      XDG_CONFIG_HOME: join(home, '.config'),
      GSETTINGS_BACKEND: 'keyfile',
      NO_AT_BRIDGE: '1',
      LANG: 'C.UTF-8',
      DBUS_SESSION_BUS_ADDRESS: `unix:path=${join(home, 'no-bus')}`,
    },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let out = '';
  child.stdout.on('data', (chunk) => {
    out += chunk;
  });
  const exited = new Promise((done) => child.on('exit', done));
  try {
    for (let n = 0; n < picks; n += 1) {
      const lines = () => out.split('\n').filter(Boolean).length;
      await waitFor(() => lines() === n, `answer ${n}`);
      const chooser = await waitFor(
        () => xdotool('search', '--onlyvisible', '--name', `^${TITLE}$`).split('\n')[0],
        'the folder chooser',
      );
      await before(n);
      // A key sent while the chooser is still settling can be lost on a busy
      // machine: while no answer has come and the chooser still shows, it is sent again.
      const answered = () => lines() === n + 1;
      const shown = () => xdotool('search', '--onlyvisible', '--name', `^${TITLE}$`) !== '';
      const end = Date.now() + 60000;
      for (let attempt = 0; ; attempt += 1) {
        if (attempt > 0) {
          if (answered()) break;
          if (!shown() || Date.now() > end) {
            await waitFor(answered, `answer ${n + 1}`);
            break;
          }
        }
        xdotool('windowfocus', '--sync', chooser);
        press();
        if (await waitFor(answered, `answer ${n + 1}`, 10000).catch(() => false)) break;
      }
    }
    await Promise.race([
      exited,
      sleep(60000, null, { ref: false }).then(() => {
        throw new Error('the probe did not finish');
      }),
    ]);
    return out.split('\n').filter(Boolean).map((line) => JSON.parse(line));
  } finally {
    child.kill();
  }
}

test('a chosen folder is granted and registered once, however often it is picked', async (t) => {
  const home = freshHome();
  t.after(() => rmSync(home, { recursive: true, force: true }));
  const folder = join(home, 'Sprawy łódzkie');
  mkdirSync(folder);
  const answers = await pickWith(home, folder, 2, async (n) => {
    if (n === 1) {
      // The first pick granted the folder before the second one starts.
      await waitFor(() => existsSync(registryFile(home)) && registry(home).granted.length === 1, 'the grant');
    }
  });
  assert.deepEqual(answers[0], { ok: folder, grants: [`fs:${folder}`, `asset:${folder}`] });
  assert.equal(answers[1].ok, folder);
  assert.deepEqual(registry(home).granted, [folder]);
});

test('the second pick of a granted folder leaves the registry file alone', async (t) => {
  const home = freshHome();
  t.after(() => rmSync(home, { recursive: true, force: true }));
  const folder = join(home, 'Akta');
  mkdirSync(folder);
  const answers = await pickWith(home, folder, 2, async (n) => {
    if (n === 1) {
      assert.deepEqual(registry(home).granted, [folder]);
      rmSync(registryFile(home));
    }
  });
  assert.equal(answers[0].ok, folder);
  assert.equal(answers[1].ok, folder);
  assert.equal(existsSync(registryFile(home)), false);
});

test('cancelling answers null and registers nothing', async (t) => {
  const home = freshHome();
  t.after(() => rmSync(home, { recursive: true, force: true }));
  const answers = await pickWith(
    home,
    home,
    1,
    async () => {},
    () => xdotool('key', 'Escape'),
  );
  assert.deepEqual(answers, [{ ok: null, grants: [] }]);
  assert.deepEqual(registry(home).granted, []);
});

test('the home folder is refused and nothing is granted or written', async (t) => {
  const home = freshHome();
  t.after(() => rmSync(home, { recursive: true, force: true }));
  // The chooser opens in the working folder, the home folder: choose it.
  const answers = await pickWith(home, home, 1, async () => {});
  assert.deepEqual(answers, [{ error: PROTECTED, grants: [] }]);
  assert.deepEqual(registry(home).granted, []);
});
