// The steps of the tests of a storage folder that goes away while the native
// program works on it, under Xvfb: renamed away and back, renamed away for
// good, and (where the machine lets the test mount, as root) a small file
// system of its own that is unmounted and mounted again, made read-only, and
// filled up. Each case is a file of its own (rootRenamedAway, rootRenamedForGood,
// driveUnplugged, driveReadOnly, driveFull), so that the pool runs them side
// by side; each file takes its own display, homes and mounts with
// `rootGoneBed()`.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { closeSync, existsSync, mkdirSync, mkdtempSync, openSync, readdirSync, readFileSync, rmSync, writeSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { clickClose, startHost, waitFor } from '../channel/hostSession.mjs';
import { outsideProgram } from '../support/programs.mjs';
import { screenshotDir } from '../support/screenshots.mjs';
import { addNote, endAfterClose, notesInBoardFile, startClosingDisplay, startOnNewCase, textsOnOpenBoard } from './nativeCase.mjs';

const screenDir = screenshotDir('desktop');
export const goneText = (root) =>
  `Nie ma folderu quovr: ${root} (np. odłączony dysk albo zmieniona nazwa folderu). ` +
  'Zmiany zostają w tym oknie i zostaną zapisane, gdy folder wróci.';
export const WRITE_FAILED = 'Nie udało się zapisać zmian w folderze quovr: ';
export const RETRY = 'Spróbuj ponownie';
/** The system's English texts of the causes a user meets; no message may give one. */
const ENGLISH_REASONS = /Read-only file system|No space left|No such file|Permission denied|Input\/output error|Disk quota|Stale file handle|not connected|File name too long/;

/**
 * What one test file owns: its Xvfb display, the programs and homes it made,
 * and the mount points it made, the latest last; unmounted at its end
 * whatever happened.
 */
export function rootGoneBed() {
  const bed = { display: null, hosts: new Set(), homes: new Set(), mounts: [] };
  before(async () => {
    bed.display = await startClosingDisplay();
  });
  after(async () => {
    for (const host of bed.hosts) await host.stop({ keepHome: true });
    for (const point of bed.mounts.splice(0).reverse()) spawnSync(outsideProgram('umount'), ['-l', point]);
    for (const home of bed.homes) rmSync(home, { recursive: true, force: true });
    bed.display?.stop();
  });
  return bed;
}

/** Runs `mount` or `umount`; throws with its error output when it fails. */
export function mountTool(tool, args) {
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
export const NO_MOUNT = mountAllowed ? false : 'mounting needs root and a machine that allows it';

/**
 * A 20 MB file system of its own at `point`, as a drive: a tmpfs at `store`
 * shown at `point` through a bind mount, so that unmounting `point` pulls the
 * drive out while its content waits in `store`.
 */
function mountDrive(bed, store, point) {
  mkdirSync(store, { recursive: true });
  mkdirSync(point, { recursive: true });
  mountTool('mount', ['-t', 'tmpfs', '-o', 'size=20m', 'none', store]);
  bed.mounts.push(store);
  plugIn(bed, store, point);
}
export function plugIn(bed, store, point) {
  mountTool('mount', ['--bind', store, point]);
  bed.mounts.push(point);
}
export function pullOut(bed, point) {
  mountTool('umount', [point]);
  bed.mounts.splice(bed.mounts.lastIndexOf(point), 1);
}

/** The drive's mount point ("Dane") and where its content waits while it is pulled out. */
export const mountPointOf = (root) => join(root, '..');
export const storeOf = (root) => join(root, '..', '..', '.napęd');

/** Writes `file` until its file system has no room left. */
export function fillUp(file) {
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
export function entriesUnder(folder) {
  if (!existsSync(folder)) return [];
  return readdirSync(folder, { recursive: true, withFileTypes: true })
    .map((entry) => relative(folder, join(entry.parentPath, entry.name)) + (entry.isDirectory() ? '/' : ''))
    .sort();
}

/** Every JSON file under the folder parses, and no temporary file is left. */
export function assertFolderSound(root) {
  const entries = entriesUnder(root);
  assert.deepEqual(entries.filter((entry) => entry.endsWith('.tmp')), [], 'a temporary file is left');
  for (const entry of entries.filter((name) => name.endsWith('.json'))) JSON.parse(readFileSync(join(root, entry), 'utf8'));
}

/** The time the lock file says it was last written, or null when it cannot be read. */
export function lockHeartbeat(root) {
  try {
    return JSON.parse(readFileSync(join(root, '.quovrant.lock'), 'utf8')).heartbeat;
  } catch {
    return null;
  }
}

/**
 * Waits for the lock's next heartbeat to be written, and answers its time:
 * the next one is 10 s away then, so that the folder taken away at once never
 * cuts a write of the lock in two (which would leave its temporary file
 * behind).
 */
export async function afterHeartbeat(root) {
  const last = lockHeartbeat(root);
  await waitFor(() => lockHeartbeat(root) !== null && lockHeartbeat(root) !== last, 'the lock’s next heartbeat');
  return lockHeartbeat(root);
}

export const toastTexts = (host) => host.run('return [...document.querySelectorAll(".toast > span")].map((span) => span.textContent);');
export const dotLabel = (host) => host.run('return document.querySelector(".save-dot")?.getAttribute("aria-label") ?? null;');

/**
 * The file a save error names when it gives `reason`: the record's own file
 * (or, where `folderToo`, the folder it was to go in) under the root, never
 * a temporary file.
 */
export function fileNamedBy(text, root, reason, { folderToo = false } = {}) {
  const what = folderToo ? '(?:zapisać pliku|utworzyć folderu)' : 'zapisać pliku';
  const named = new RegExp(`^Nie udało się ${what} (.+): (.+)$`).exec(text.startsWith(WRITE_FAILED) ? text.slice(WRITE_FAILED.length) : '');
  assert.ok(named && named[2] === reason && named[1].startsWith(`${root}/`) && !named[1].endsWith('.tmp'), `the save error: ${text}`);
  return named[1];
}

/** No message the test saw (`recordToasts`) names a temporary file or gives the system's English reason. */
export function assertMessagesTold(seen) {
  for (const text of seen) {
    assert.doesNotMatch(text, /\.tmp\b/, `a message names a temporary file: ${text}`);
    assert.doesNotMatch(text, ENGLISH_REASONS, `a message gives an English reason: ${text}`);
  }
}

/** The text of the message on screen that starts with `start` and is not the one marked clicked, or null. */
const freshMessage = (host, start) =>
  host.run(
    `const node = [...document.querySelectorAll('.toast')].find((toast) => toast.dataset.clicked !== 'yes' && toast.querySelector('span')?.textContent.startsWith(arguments[0]));
     return node ? node.querySelector('span').textContent : null;`,
    start,
  );

/**
 * Clicks "Spróbuj ponownie" of the message starting with `start` while the
 * folder still refuses: the message goes with the click, and the retry,
 * failing, shows it again (a new message: the one clicked is marked).
 * Answers the text shown again.
 */
export async function retryWhileRefused(host, start) {
  const marked = await host.run(
    `const [start, label] = arguments;
     document.querySelectorAll('[data-e2e]').forEach((node) => node.removeAttribute('data-e2e'));
     const toast = [...document.querySelectorAll('.toast')].find((node) => node.querySelector('span')?.textContent.startsWith(start));
     const button = toast?.querySelector('.toast-action');
     if (!button || button.textContent !== label) return false;
     toast.dataset.clicked = 'yes';
     button.setAttribute('data-e2e', 'target');
     return true;`,
    start,
    RETRY,
  );
  assert.ok(marked, `no "${RETRY}" on the message: ${start}`);
  await host.click('[data-e2e="target"]');
  return waitFor(() => freshMessage(host, start), `the message again after "${RETRY}"`);
}

/** From now on keeps every label the save dot shows, for `dotErrorsSince`. */
export async function recordDot(host) {
  await host.run(`
    window.__dotLabels = [];
    const note = () => {
      const label = document.querySelector('.save-dot')?.getAttribute('aria-label');
      if (label && window.__dotLabels.at(-1) !== label) window.__dotLabels.push(label);
    };
    new MutationObserver(note).observe(document.body, { subtree: true, childList: true, attributes: true, attributeFilter: ['aria-label'] });`);
}

/** The count of labels the dot has shown since `recordDot`; `dotErrorsSince` counts from such a mark. */
export const dotMark = (host) => host.run('return window.__dotLabels.length;');

/** How many times the dot turned to "Błąd zapisu" since `mark`: one a failed try of the folder. */
export const dotErrorsSince = (host, mark) => host.run('return window.__dotLabels.slice(arguments[0]).filter((label) => label === "Błąd zapisu").length;', mark);

/**
 * The message starting with `start` is on screen, once, after two more tries
 * of the folder fail: made again when a new change fails, and it stays.
 */
export async function assertShownWhileRefused(host, start, mark) {
  await waitFor(async () => (await dotErrorsSince(host, mark)) >= 2, 'two more failed tries of the folder');
  const shown = (await toastTexts(host)).filter((text) => text.startsWith(start));
  assert.equal(shown.length, 1, `not one message starting "${start}" while the folder refuses: ${shown.join(' | ')}`);
}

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
export async function assertDotDrawn(bed, host, name) {
  const file = join(screenDir, name);
  await waitFor(async () => {
    const dot = await host.run(`const dot = document.querySelector('.save-dot');
      const box = dot.getBoundingClientRect();
      return { left: Math.round(box.left), top: Math.round(box.top), width: Math.round(box.width), height: Math.round(box.height),
               colour: getComputedStyle(dot).backgroundColor };`);
    await host.runAsync('const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()));');
    execFileSync(outsideProgram('import'), ['-display', bed.display.display, '-window', 'root', file]);
    const styled = /(\d+), (\d+), (\d+)/.exec(dot.colour).slice(1, 4).map(Number);
    const margin = 12;
    const box = { left: Math.max(0, dot.left - margin), top: Math.max(0, dot.top - margin), width: dot.width + 2 * margin, height: dot.height + 2 * margin };
    const matching = pixelsIn(file, box).filter((pixel) => pixel.every((value, i) => Math.abs(value - styled[i]) <= 30));
    return matching.length >= Math.max(4, (dot.width * dot.height) / 4);
  }, `the save dot drawn in its colour (${name})`);
}

/** Clicks the window's close and waits for the program to end (endAfterClose); answers whether it asked. */
export async function closeAndEnd(bed, host, { giveUp = false } = {}) {
  assert.ok(clickClose(bed.display.display), 'no window to close');
  const asked = await endAfterClose(host, { giveUp });
  await host.stop({ keepHome: true });
  bed.hosts.delete(host);
  return asked;
}

/** Starts the program again on the same home; it must show the board without a question. */
export async function startAgain(bed, home) {
  const host = await startHost(bed.display.display, { home });
  bed.hosts.add(host);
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
export async function startWithNote(bed, onDrive = false) {
  const { host, root } = await startOnNewCase(bed.display.display, {
    parent: 'Dane',
    grantRoot: onDrive,
    prepareHome: (home) => onDrive && mountDrive(bed, join(home, '.napęd'), join(home, 'Dane')),
  });
  bed.hosts.add(host);
  bed.homes.add(host.home);
  await addNote(host, 'Przed', { x: 300, y: 220 });
  await waitFor(() => notesInBoardFile(root).includes('Przed'), 'the first note in its file');
  await waitFor(async () => (await dotLabel(host)) === 'Zapisano', 'the dot to say "Zapisano"');
  return { host, root };
}

export const MEANWHILE = ['Bez folderu 1', 'Bez folderu 2', 'Bez folderu 3'];

/** New notes made while the folder is away: the board goes on working. */
export async function workMeanwhile(host, texts = MEANWHILE) {
  for (const [index, text] of texts.entries()) await addNote(host, text, { x: 300 + 250 * index, y: 420 });
}

/**
 * The folder taken away by `leave`, notes made meanwhile (the window says so,
 * and nothing appears under `watched`), the folder brought back by `back`:
 * every note written, the message gone, closing with 0 without a question
 * and without a lock left, and every note on the board after a new start.
 * `whileAway(host, root)` runs while the message is shown; it may make the
 * notes of `madeAway` beside those of MEANWHILE.
 */
export async function awayAndBack(bed, { leave, back, watched, name, onDrive = false, whileAway = async () => {}, madeAway = [] }) {
  const { host, root } = await startWithNote(bed, onDrive);
  await afterHeartbeat(root);
  leave(root);
  const before = entriesUnder(watched(root));
  await workMeanwhile(host);
  await waitFor(async () => (await toastTexts(host)).includes(goneText(root)), 'the window to say the folder is gone');
  assert.equal(await dotLabel(host), 'Błąd zapisu');
  await assertDotDrawn(bed, host, `${name}-gone.png`);
  await whileAway(host, root);
  assert.deepEqual(entriesUnder(watched(root)), before, 'something was made while the folder was away');

  const everyNote = [...MEANWHILE, ...madeAway, 'Przed'].sort();
  back(root);
  await waitFor(() => everyNote.every((text) => notesInBoardFile(root).includes(text)), 'the notes made meanwhile in the file', 120000);
  await waitFor(async () => !(await toastTexts(host)).includes(goneText(root)), 'the message to go');
  await waitFor(async () => (await dotLabel(host)) === 'Zapisano', 'the dot to say "Zapisano" again');
  await assertDotDrawn(bed, host, `${name}-back.png`);
  assert.deepEqual(await toastTexts(host), [], 'a message is left');
  assert.equal(await closeAndEnd(bed, host), false, 'the window asked at closing');
  assert.equal(existsSync(join(root, '.quovrant.lock')), false, 'the lock is left');
  assert.deepEqual(notesInBoardFile(root).sort(), everyNote);
  assertFolderSound(root);

  const again = await startAgain(bed, host.home);
  await waitFor(async () => {
    const shown = await textsOnOpenBoard(again);
    return everyNote.every((text) => shown.includes(text));
  }, 'every note on the board after the new start');
  await closeAndEnd(bed, again);
}

export const away = (root) => `${root}-gdzie-indziej`;
