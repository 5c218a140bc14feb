// A storage folder that goes away while the native program works on it,
// under Xvfb: renamed away and back, renamed away for good, and (where the
// machine lets the test mount, as root) a small file system of its own that
// is unmounted and mounted again, made read-only, and filled up. The window
// says so (its toast, and the save dot drawn in its error colour), writes
// nothing anywhere meanwhile, and writes every change made meanwhile once
// the folder is back, taking the message away; closing then ends with 0 and
// removes the lock, and a new start shows everything. A folder gone for good
// is not made again: the next start asks for it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { closeSync, existsSync, mkdirSync, mkdtempSync, openSync, readdirSync, readFileSync, renameSync, rmSync, writeSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { clickClose, startHost, waitFor } from '../channel/hostSession.mjs';
import { outsideProgram } from '../support/programs.mjs';
import { screenshotDir } from '../support/screenshots.mjs';
import { addNote, endAfterClose, notesInBoardFile, startClosingDisplay, startOnNewCase, textsOnOpenBoard } from './nativeCase.mjs';

const screenDir = screenshotDir('desktop');
const goneText = (root) =>
  `Nie ma folderu quovr: ${root} (np. odłączony dysk albo zmieniona nazwa folderu). ` +
  'Zmiany zostają w tym oknie i zostaną zapisane, gdy folder wróci.';
const WRITE_FAILED = 'Nie udało się zapisać zmian w folderze quovr: ';
let display;
const hosts = new Set();
const homes = new Set();
/** Mount points this file made, the latest last; unmounted at its end whatever happened. */
const mounts = [];

before(async () => {
  display = await startClosingDisplay();
});

after(async () => {
  for (const host of hosts) await host.stop({ keepHome: true });
  for (const point of mounts.splice(0).reverse()) spawnSync(outsideProgram('umount'), ['-l', point]);
  for (const home of homes) rmSync(home, { recursive: true, force: true });
  display?.stop();
});

/** Runs `mount` or `umount`; throws with its error output when it fails. */
function mountTool(tool, args) {
  const result = spawnSync(outsideProgram(tool), args, { encoding: 'utf8' });
  if (result.status !== 0) throw new Error(`${tool} ${args.join(' ')}: ${result.stderr || result.error}`);
}

/** Whether this process may mount (root, with a kernel and sandbox that let it). */
const mountAllowed = (() => {
  if (process.getuid?.() !== 0) return false;
  const probe = mkdtempSync(join(tmpdir(), 'morvenna-mount-probe-'));
  try {
    if (spawnSync(outsideProgram('mount'), ['-t', 'tmpfs', '-o', 'size=1m', 'none', probe]).status !== 0) return false;
    spawnSync(outsideProgram('umount'), [probe]);
    return true;
  } finally {
    rmSync(probe, { recursive: true, force: true });
  }
})();
const NO_MOUNT = mountAllowed ? false : 'mounting needs root and a machine that allows it';

/**
 * A 20 MB file system of its own at `point`, as a drive: a tmpfs at `store`
 * shown at `point` through a bind mount, so that unmounting `point` pulls the
 * drive out while its content waits in `store`.
 */
function mountDrive(store, point) {
  mkdirSync(store, { recursive: true });
  mkdirSync(point, { recursive: true });
  mountTool('mount', ['-t', 'tmpfs', '-o', 'size=20m', 'none', store]);
  mounts.push(store);
  plugIn(store, point);
}
function plugIn(store, point) {
  mountTool('mount', ['--bind', store, point]);
  mounts.push(point);
}
function pullOut(point) {
  mountTool('umount', [point]);
  mounts.splice(mounts.lastIndexOf(point), 1);
}

/** Writes `file` until its file system has no room left. */
function fillUp(file) {
  const chunk = Buffer.alloc(1024 * 1024);
  const descriptor = openSync(file, 'w');
  try {
    for (;;) writeSync(descriptor, chunk);
  } catch (failure) {
    if (failure.code !== 'ENOSPC') throw failure;
  } finally {
    closeSync(descriptor);
  }
}

/** Every entry under `folder`, relative to it, folders ending in "/". */
function entriesUnder(folder) {
  if (!existsSync(folder)) return [];
  return readdirSync(folder, { recursive: true, withFileTypes: true })
    .map((entry) => relative(folder, join(entry.parentPath, entry.name)) + (entry.isDirectory() ? '/' : ''))
    .sort();
}

/** Every JSON file under the folder parses, and no temporary file is left. */
function assertFolderSound(root) {
  const entries = entriesUnder(root);
  assert.deepEqual(entries.filter((entry) => entry.endsWith('.tmp')), [], 'a temporary file is left');
  for (const entry of entries.filter((name) => name.endsWith('.json'))) JSON.parse(readFileSync(join(root, entry), 'utf8'));
}

/**
 * Waits for the lock's next heartbeat to be written: the next one is 10 s
 * away then, so that the folder taken away at once never cuts a write of the
 * lock in two (which would leave its temporary file behind).
 */
async function afterHeartbeat(root) {
  const heartbeat = () => {
    try {
      return JSON.parse(readFileSync(join(root, '.quovrant.lock'), 'utf8')).heartbeat;
    } catch {
      return null;
    }
  };
  const last = heartbeat();
  await waitFor(() => heartbeat() !== null && heartbeat() !== last, 'the lock’s next heartbeat');
}

const toastTexts = (host) => host.run('return [...document.querySelectorAll(".toast > span")].map((span) => span.textContent);');
const dotLabel = (host) => host.run('return document.querySelector(".save-dot")?.getAttribute("aria-label") ?? null;');

/** The RGB values of the pixels of a PNG file in a box, from ImageMagick's text dump. */
function pixelsIn(file, { left, top, width, height }) {
  const dump = execFileSync(outsideProgram('convert'), [file, '-crop', `${width}x${height}+${left}+${top}`, '-depth', '8', 'txt:-'], {
    encoding: 'utf8',
  });
  return dump
    .split('\n')
    .slice(1)
    .map((line) => /\((\d+),(\d+),(\d+)/.exec(line))
    .filter(Boolean)
    .map((match) => match.slice(1, 4).map(Number));
}

/**
 * The save dot is drawn in the colour its status gives: a screenshot of the
 * screen shows a few pixels of that colour where the dot stands (the window
 * fills the screen from its top left corner; the dot may pulse, so the
 * colour is matched loosely).
 */
async function assertDotDrawn(host, name) {
  const file = join(screenDir, name);
  await waitFor(async () => {
    const dot = await host.run(`const dot = document.querySelector('.save-dot');
      const box = dot.getBoundingClientRect();
      return { left: Math.round(box.left), top: Math.round(box.top), width: Math.round(box.width), height: Math.round(box.height),
               colour: getComputedStyle(dot).backgroundColor };`);
    await host.runAsync('const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()));');
    execFileSync(outsideProgram('import'), ['-display', display.display, '-window', 'root', file]);
    const styled = /(\d+), (\d+), (\d+)/.exec(dot.colour).slice(1, 4).map(Number);
    const margin = 12;
    const box = { left: Math.max(0, dot.left - margin), top: Math.max(0, dot.top - margin), width: dot.width + 2 * margin, height: dot.height + 2 * margin };
    const matching = pixelsIn(file, box).filter((pixel) => pixel.every((value, i) => Math.abs(value - styled[i]) <= 30));
    return matching.length >= Math.max(4, (dot.width * dot.height) / 4);
  }, `the save dot drawn in its colour (${name})`);
}

/** Clicks the window's close and waits for the program to end (endAfterClose); answers whether it asked. */
async function closeAndEnd(host, { giveUp = false } = {}) {
  assert.ok(clickClose(display.display), 'no window to close');
  const asked = await endAfterClose(host, { giveUp });
  await host.stop({ keepHome: true });
  hosts.delete(host);
  return asked;
}

/** Starts the program again on the same home; it must show the board without a question. */
async function startAgain(home) {
  const host = await startHost(display.display, { home });
  hosts.add(host);
  await waitFor(() => host.run('return !!document.querySelector("[data-testid=board-canvas]") || !!document.querySelector("[role=alertdialog]");'), 'the board after the new start');
  const question = await host.run('return document.querySelector("[role=alertdialog]")?.getAttribute("aria-label") ?? null;');
  assert.equal(question, null, `the new start asked "${question}"`);
  return host;
}

/**
 * Starts on a new case with one note written, in the storage folder
 * "Morvenna" inside the folder "Dane" of a fresh home: "Dane" is the folder
 * granted, or a drive of its own (`onDrive`) whose "Morvenna" was chosen.
 */
async function startWithNote(onDrive = false) {
  const { host, root } = await startOnNewCase(display.display, {
    parent: 'Dane',
    grantRoot: onDrive,
    prepareHome: (home) => onDrive && mountDrive(join(home, '.napęd'), join(home, 'Dane')),
  });
  hosts.add(host);
  homes.add(host.home);
  await addNote(host, 'Przed', { x: 300, y: 220 });
  await waitFor(() => notesInBoardFile(root).includes('Przed'), 'the first note in its file');
  await waitFor(async () => (await dotLabel(host)) === 'Zapisano', 'the dot to say "Zapisano"');
  return { host, root };
}

const MEANWHILE = ['Bez folderu 1', 'Bez folderu 2', 'Bez folderu 3'];
const EVERY_NOTE = ['Bez folderu 1', 'Bez folderu 2', 'Bez folderu 3', 'Przed'];

/** New notes made while the folder is away: the board goes on working. */
async function workMeanwhile(host) {
  for (const [index, text] of MEANWHILE.entries()) await addNote(host, text, { x: 300 + 250 * index, y: 420 });
}

/**
 * The folder taken away by `leave`, notes made meanwhile (the window says so,
 * and nothing appears under `watched`), the folder brought back by `back`:
 * every note written, the message gone, closing with 0 without a question
 * and without a lock left, and every note on the board after a new start.
 */
async function awayAndBack({ leave, back, watched, name, onDrive = false }) {
  const { host, root } = await startWithNote(onDrive);
  await afterHeartbeat(root);
  leave(root);
  const before = entriesUnder(watched(root));
  await workMeanwhile(host);
  await waitFor(async () => (await toastTexts(host)).includes(goneText(root)), 'the window to say the folder is gone');
  assert.equal(await dotLabel(host), 'Błąd zapisu');
  await assertDotDrawn(host, `${name}-gone.png`);
  assert.deepEqual(entriesUnder(watched(root)), before, 'something was made while the folder was away');

  back(root);
  await waitFor(() => EVERY_NOTE.every((text) => notesInBoardFile(root).includes(text)), 'the notes made meanwhile in the file', 120000);
  await waitFor(async () => !(await toastTexts(host)).includes(goneText(root)), 'the message to go');
  await waitFor(async () => (await dotLabel(host)) === 'Zapisano', 'the dot to say "Zapisano" again');
  await assertDotDrawn(host, `${name}-back.png`);
  assert.equal(await closeAndEnd(host), false, 'the window asked at closing');
  assert.equal(existsSync(join(root, '.quovrant.lock')), false, 'the lock is left');
  assert.deepEqual(notesInBoardFile(root).sort(), EVERY_NOTE);
  assertFolderSound(root);

  const again = await startAgain(host.home);
  await waitFor(async () => {
    const shown = await textsOnOpenBoard(again);
    return EVERY_NOTE.every((text) => shown.includes(text));
  }, 'every note on the board after the new start');
  await closeAndEnd(again);
}

const away = (root) => `${root}-gdzie-indziej`;

test('the storage folder renamed away during work and back: said, nothing made meanwhile, every change written once it is back', async () => {
  await awayAndBack({
    name: 'root-renamed',
    leave: (root) => renameSync(root, away(root)),
    back: (root) => renameSync(away(root), root),
    // The granted folder that held it: nothing appears there, in the folder's place or in the folder itself.
    watched: (root) => join(root, '..'),
  });
});

test('the storage folder renamed away for good: nothing is made where it stood, and the next start asks for it', async () => {
  const { host, root } = await startWithNote();
  await afterHeartbeat(root);
  renameSync(root, away(root));
  const before = entriesUnder(join(root, '..'));
  await workMeanwhile(host);
  await waitFor(async () => (await toastTexts(host)).includes(goneText(root)), 'the window to say the folder is gone');
  assert.equal(await closeAndEnd(host, { giveUp: true }), true, 'closing did not ask');
  assert.deepEqual(entriesUnder(join(root, '..')), before, 'something was made while the folder was away');

  const again = await startHost(display.display, { home: host.home });
  hosts.add(again);
  const notice = `Nie znaleziono folderu quovr: ${root}. Wskaż go ponownie albo wybierz inny.`;
  await waitFor(
    () => again.run('return document.querySelector(".desktop-card .desktop-error")?.textContent ?? null;').then((text) => text === notice),
    'the folder picker naming the folder',
  );
  assert.equal(existsSync(root), false, 'the folder was made again');
  assert.deepEqual(entriesUnder(join(root, '..')), before);
  await again.stop({ keepHome: true });
  hosts.delete(again);
});

/** The drive's mount point ("Dane") and where its content waits while it is pulled out. */
const mountPointOf = (root) => join(root, '..');
const storeOf = (root) => join(root, '..', '..', '.napęd');

test('the drive holding the storage folder pulled out and put back: said, nothing written on the disk beneath, every change written once it is back', { skip: NO_MOUNT }, async () => {
  await awayAndBack({
    name: 'root-unmounted',
    onDrive: true,
    leave: (root) => pullOut(mountPointOf(root)),
    back: (root) => plugIn(storeOf(root), mountPointOf(root)),
    // The mount point on the disk beneath: it stays empty.
    watched: mountPointOf,
  });
});

test('a read-only drive: its error shown until it takes writes again, then written and the toast gone; closed while read-only, the next start does not call the lock a crash', { skip: NO_MOUNT }, async () => {
  const { host, root } = await startWithNote(true);
  const remount = (mode) => mountTool('mount', ['-o', `remount,bind,${mode}`, mountPointOf(root)]);
  await afterHeartbeat(root);
  remount('ro');
  await addNote(host, 'Tylko do odczytu', { x: 300, y: 420 });
  await waitFor(async () => (await toastTexts(host)).some((text) => text.startsWith(WRITE_FAILED)), 'the write error');
  assert.equal(await dotLabel(host), 'Błąd zapisu');
  remount('rw');
  await waitFor(() => notesInBoardFile(root).includes('Tylko do odczytu'), 'the note written by itself', 120000);
  await waitFor(async () => !(await toastTexts(host)).some((text) => text.startsWith(WRITE_FAILED)), 'the toast to go');
  await waitFor(async () => (await dotLabel(host)) === 'Zapisano', 'the dot to say "Zapisano" again');

  // Read-only again, a change, and the window closed giving it up: the lock cannot be removed.
  await afterHeartbeat(root);
  remount('ro');
  await addNote(host, 'Utracona', { x: 600, y: 420 });
  await waitFor(async () => (await toastTexts(host)).some((text) => text.startsWith(WRITE_FAILED)), 'the write error again');
  assert.equal(await closeAndEnd(host, { giveUp: true }), true, 'closing did not ask');
  assert.equal(existsSync(join(root, '.quovrant.lock')), true);
  remount('rw');
  assertFolderSound(root);
  assert.deepEqual(notesInBoardFile(root).sort(), ['Przed', 'Tylko do odczytu']);
  // At once, well within the lock's 30 s: no question about a crash.
  const again = await startAgain(host.home);
  await waitFor(async () => (await textsOnOpenBoard(again)).includes('Tylko do odczytu'), 'the notes after the new start');
  await closeAndEnd(again);
  assert.equal(existsSync(join(root, '.quovrant.lock')), false);
});

test('a full drive: nothing damaged, the change written by itself once there is room, and the toast gone then', { skip: NO_MOUNT }, async () => {
  const { host, root } = await startWithNote(true);
  const filler = join(root, 'zapchaj.bin');
  await afterHeartbeat(root);
  fillUp(filler);
  await addNote(host, 'Bez miejsca', { x: 300, y: 420 });
  await waitFor(async () => (await toastTexts(host)).some((text) => text.startsWith(WRITE_FAILED)), 'the write error');
  assertFolderSound(root);
  assert.deepEqual(notesInBoardFile(root), ['Przed']);
  rmSync(filler);
  await waitFor(() => notesInBoardFile(root).includes('Bez miejsca'), 'the note written by itself', 120000);
  await waitFor(async () => !(await toastTexts(host)).some((text) => text.startsWith(WRITE_FAILED)), 'the toast to go');
  assert.equal(await closeAndEnd(host), false, 'the window asked at closing');
  assertFolderSound(root);
  assert.equal(existsSync(join(root, '.quovrant.lock')), false);
});
