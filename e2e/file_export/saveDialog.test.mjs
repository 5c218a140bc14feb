// The "Zapisz jako" dialog of save_file, driven under Xvfb with xdotool: a
// small GTK program (file_export_save_probe, built with the host tests) opens
// a window "main" and runs one save_file through the real dialog.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, writeFileSync, mkdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { probeOnOwnScreen, waitFor } from '../support/gtkDialogs.mjs';

const { probe, display, xdotool } = probeOnOwnScreen('file_export_save_probe');

// Starts the probe in a fresh home folder, waits for the dialog, runs
// `drive(dialogWindow)` and answers the probe's JSON line with the folder.
async function saveWith(header, body, drive, prepare = () => {}) {
  const home = mkdtempSync(join(tmpdir(), 'morvenna-save-e2e-'));
  prepare(home);
  const child = spawn(probe, [header, body], {
    cwd: home,
    env: { ...process.env, DISPLAY: display(), HOME: home, XDG_CONFIG_HOME: join(home, '.config'), NO_AT_BRIDGE: '1', LANG: 'C.UTF-8',
      // No session bus: nothing is started for one that is not there.
      DBUS_SESSION_BUS_ADDRESS: `unix:path=${join(home, 'no-bus')}` },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let out = '';
  let err = '';
  child.stdout.on('data', (chunk) => { out += chunk; });
  child.stderr.on('data', (chunk) => { err += chunk; });
  const exited = new Promise((done) => child.on('exit', done));
  try {
    // A probe that ends before its dialog shows says why, instead of the wait running out.
    const dialog = await waitFor(
      () => (child.exitCode !== null || child.signalCode !== null ? 'ended' : xdotool('search', '--onlyvisible', '--name', '^Zapisz jako$').split('\n')[0]),
      'the save dialog',
    ).catch((failure) => {
      throw new Error(`${failure.message}; the probe said: ${err.trim()}`);
    });
    if (dialog === 'ended') throw new Error(`the probe ended (${child.exitCode ?? child.signalCode}) before its dialog showed: ${out.trim()} ${err.trim()}`);
    xdotool('windowfocus', '--sync', dialog);
    await drive(dialog, home);
    await Promise.race([exited, sleep(60000, null, { ref: false }).then(() => { throw new Error('the probe did not finish'); })]);
    return { answer: JSON.parse(out.trim()), home };
  } finally {
    child.kill();
  }
}

function visibleFiles(folder) {
  return readdirSync(folder).filter((name) => !['.cache', '.config', '.dbus', '.local'].includes(name)).sort();
}

test('saves under the decoded Polish name offered by the dialog', async () => {
  const { answer, home } = await saveWith('tablica-zezna%C5%84%20%C5%9Bwiadka.png', 'PNG-DANE', async () => {
    xdotool('key', 'Return');
  });
  const saved = join(home, 'tablica-zeznań świadka.png');
  assert.deepEqual(answer, { ok: saved });
  assert.equal(readFileSync(saved, 'utf8'), 'PNG-DANE');
  assert.deepEqual(visibleFiles(home), ['tablica-zeznań świadka.png']);
  rmSync(home, { recursive: true, force: true });
});

test('asks before replacing a file and then replaces it whole', async () => {
  const { answer, home } = await saveWith('raport.pdf', 'NOWY', async () => {
    const visible = () => new Set(xdotool('search', '--onlyvisible', '--name', '').split('\n').filter(Boolean));
    const before = visible();
    xdotool('key', 'Return');
    const confirmation = await waitFor(() => [...visible()].find((id) => !before.has(id)), 'the replace confirmation');
    xdotool('windowfocus', '--sync', confirmation);
    xdotool('key', 'Return'); // its default button replaces the file
  }, (folder) => writeFileSync(join(folder, 'raport.pdf'), 'STARY RAPORT, DŁUŻSZY'));
  assert.deepEqual(answer, { ok: join(home, 'raport.pdf') });
  assert.equal(readFileSync(join(home, 'raport.pdf'), 'utf8'), 'NOWY');
  assert.deepEqual(visibleFiles(home), ['raport.pdf']);
  rmSync(home, { recursive: true, force: true });
});

test('saves to a path typed into the dialog', async () => {
  const { answer, home } = await saveWith('archiwum.zip', 'PK', async (dialog, folder) => {
    xdotool('key', 'ctrl+a');
    xdotool('type', '--delay', '20', join(folder, 'eksporty', 'sprawa.zip'));
    xdotool('key', 'Return');
  }, (folder) => mkdirSync(join(folder, 'eksporty')));
  assert.deepEqual(answer, { ok: join(home, 'eksporty', 'sprawa.zip') });
  assert.equal(readFileSync(join(home, 'eksporty', 'sprawa.zip'), 'utf8'), 'PK');
  assert.deepEqual(readdirSync(join(home, 'eksporty')), ['sprawa.zip']);
  rmSync(home, { recursive: true, force: true });
});

test('a cancelled dialog answers null and writes nothing', async () => {
  const { answer, home } = await saveWith('kronika.pdf', 'PDF', async () => {
    xdotool('key', 'Escape');
  }, (folder) => writeFileSync(join(folder, 'kronika.pdf'), 'BEZ ZMIAN'));
  assert.deepEqual(answer, { ok: null });
  assert.equal(readFileSync(join(home, 'kronika.pdf'), 'utf8'), 'BEZ ZMIAN');
  assert.deepEqual(visibleFiles(home), ['kronika.pdf']);
  rmSync(home, { recursive: true, force: true });
});
