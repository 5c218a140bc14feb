// Driving GTK dialogs under Xvfb: a dialog probe on a screen of its own,
// polling for a window or an answer, xdotool on a display, and the user's
// chooser preference in a fresh home.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { after, before } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { startXvfb } from './native.mjs';
import { outsideProgram } from './programs.mjs';

/**
 * The dialog probe `name` of the build folder ($MORVENNA_BUILD_DIR, else
 * build/) on an Xvfb screen that starts before the file's tests and stops
 * after them. Answers { probe, display(), xdotool(...args) } for that screen.
 */
export function probeOnOwnScreen(name) {
  const probe = join(resolve(process.env.MORVENNA_BUILD_DIR ?? 'build'), name);
  let xvfb;
  before(async () => {
    assert.ok(existsSync(probe), `${probe} is missing: build the host first`);
    xvfb = await startXvfb({ screen: '1280x900x24' });
  });
  after(async () => {
    await xvfb?.stop();
  });
  const display = () => xvfb.display;
  return { probe, display, xdotool: (...args) => xdotool(display(), ...args) };
}

/** Polls `check` (plain or async) every 100 ms until it gives a truthy value, which it answers; the deadline is generous because a dialog on a loaded machine takes long to appear. */
export async function waitFor(check, what, ms = 60000) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

/** Runs xdotool on `display` and answers its output, or '' when it fails. */
export function xdotool(display, ...args) {
  const command = outsideProgram('xdotool');
  try {
    return execFileSync(command, args, {
      env: { ...process.env, DISPLAY: display },
      encoding: 'utf8',
      stdio: ['ignore', 'pipe', 'ignore'],
    }).trim();
  } catch {
    return '';
  }
}

/**
 * Sets the file chooser of `home` to open in the working folder (the user's
 * own preference, kept in a key file; the program needs GSETTINGS_BACKEND=keyfile).
 */
export function chooserOpensInWorkingFolder(home) {
  const settings = join(home, '.config', 'glib-2.0', 'settings');
  mkdirSync(settings, { recursive: true });
  writeFileSync(join(settings, 'keyfile'), "[org/gtk/settings/file-chooser]\nstartup-mode='cwd'\n");
}

/**
 * Answers the focused GTK folder chooser with the folder it shows, through
 * its "Wybierz" button (alt+w). With chooserOpensInWorkingFolder that is the
 * program's working folder, so a test starts the program in the folder it
 * picks. A typed path would race with the chooser's completion, which comes
 * at a time of its own and can turn Return into "open this folder".
 */
export function chooseShownFolder(display) {
  xdotool(display, 'key', 'alt+w');
}
