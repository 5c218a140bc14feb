// The page's web process killed in the native program under Xvfb: the window
// shows its message over the dead page (read from the screen's pixels), loads
// the page again, which reads the folder as at a start without asking about
// the lock, with every change saved before the kill; closing then ends with 0
// and releases the lock, and the next start asks nothing. A page that dies
// again at once is not loaded again: the window says so and its "Zamknij"
// ends the program.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { clickClose, startDisplay, startHost, waitFor } from '../channel/hostSession.mjs';
import { xdotool } from '../support/gtkDialogs.mjs';
import { outsideProgram } from '../support/programs.mjs';
import { screenshotDir } from '../support/screenshots.mjs';
import { addNote as addNoteAs, notesInBoardFile, startOnNewCase, textsOnOpenBoard } from './nativeCase.mjs';

const screenDir = screenshotDir('desktop');
// The colours of the window's message (src/lifecycle/page_recovery_gtk.cpp): its card and its "Zamknij".
const CARD = [0xf4, 0xf1, 0xea];
const CLOSE_BUTTON = [0x2f, 0x5f, 0xc4];
let display;
let host;
let root;

before(async () => {
  display = await startDisplay();
});

after(async () => {
  await host?.stop();
  display?.stop();
});

/** The X screen's pixels: { width, height, at(x, y) → [r, g, b] }. */
function screenPixels() {
  const ppm = execFileSync(outsideProgram('import'), ['-display', display.display, '-window', 'root', '-depth', '8', 'ppm:-'], {
    maxBuffer: 64 * 1024 * 1024,
  });
  // "P6", the width, the height and the largest value, each followed by one blank.
  let offset = 0;
  const fields = [];
  while (fields.length < 4) {
    while (/\s/.test(String.fromCharCode(ppm[offset]))) offset += 1;
    const start = offset;
    while (!/\s/.test(String.fromCharCode(ppm[offset]))) offset += 1;
    fields.push(ppm.subarray(start, offset).toString('latin1'));
  }
  const [, width, height] = fields.map(Number);
  const data = ppm.subarray(offset + 1);
  return { width, height, at: (x, y) => [...data.subarray((y * width + x) * 3, (y * width + x) * 3 + 3)] };
}

const near = (pixel, colour) => pixel.every((value, i) => Math.abs(value - colour[i]) <= 2);

/** The box of the pixels of `colour` on the screen (every second pixel looked at), with their count. */
function colourBox(pixels, colour) {
  const box = { left: Infinity, top: Infinity, right: -1, bottom: -1, count: 0 };
  for (let y = 0; y < pixels.height; y += 2) {
    for (let x = 0; x < pixels.width; x += 2) {
      if (!near(pixels.at(x, y), colour)) continue;
      box.count += 1;
      box.left = Math.min(box.left, x);
      box.top = Math.min(box.top, y);
      box.right = Math.max(box.right, x);
      box.bottom = Math.max(box.bottom, y);
    }
  }
  return box;
}

/**
 * The window's message as the screen shows it: its card (a filled box of the
 * card's colour, a few hundred pixels wide) with dark text in it, and whether
 * it has the "Zamknij" button; null when no message is drawn.
 */
function drawnMessage() {
  const pixels = screenPixels();
  const card = colourBox(pixels, CARD);
  const width = card.right - card.left;
  const height = card.bottom - card.top;
  // Sampled at every second pixel: a filled card has about a quarter of its area.
  if (card.count === 0 || width < 300 || height < 80 || card.count < (width * height) / 4 / 2) return null;
  let text = 0;
  for (let y = card.top; y <= card.bottom; y += 1) {
    for (let x = card.left; x <= card.right; x += 1) {
      const [r, g, b] = pixels.at(x, y);
      if (r + g + b < 3 * 100) text += 1;
    }
  }
  if (text < 200) return null;
  const button = colourBox(pixels, CLOSE_BUTTON);
  const inCard = button.count > 50 && button.left >= card.left && button.right <= card.right && button.bottom <= card.bottom;
  return { card, text, close: inCard ? { x: Math.round((button.left + button.right) / 2), y: Math.round((button.top + button.bottom) / 2) } : null };
}

function shoot(name) {
  execFileSync(outsideProgram('import'), ['-display', display.display, '-window', 'root', join(screenDir, name)]);
}

/** A process's state letter, or null once it is gone. */
function processState(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return stat.slice(stat.lastIndexOf(')') + 2).split(' ')[0];
  } catch {
    return null;
  }
}
const isLive = (pid) => !['Z', 'X', null].includes(processState(pid));

/** The program's live web processes, found among its children by name. */
function webProcesses() {
  const program = host.programPid();
  if (program === null) return [];
  const found = [];
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (parent === program && stat.includes('(WebKitWebProces)') && isLive(Number(name))) found.push(Number(name));
    } catch {
      // Gone while the list was read.
    }
  }
  return found;
}

/**
 * Sends SIGSEGV to each of the program's web processes until it has ended,
 * and answers their ids. The page's is among them (WebKit may keep another
 * one ready). The engine's handler of SIGSEGV takes the first one sent from
 * outside for a fault it need not act on, puts the default action back and
 * returns, so a kill takes two signals, or one when it comes before the
 * handler is set up.
 */
async function crashWebProcesses() {
  const killed = webProcesses();
  assert.ok(killed.length > 0, 'the page’s web process');
  for (const pid of killed) {
    await waitFor(async () => {
      if (!isLive(pid)) return true;
      try {
        process.kill(pid, 'SIGSEGV');
      } catch {
        return true;
      }
      await sleep(200);
      return !isLive(pid);
    }, `the web process ${pid} to end`);
  }
  return killed;
}

/** Waits for a web process that is none of `gone`. */
const newWebProcess = (gone) => waitFor(() => webProcesses().some((pid) => !gone.includes(pid)), 'a new web process');

const lockFile = () => join(root, '.quovrant.lock');
const readJson = (path) => JSON.parse(readFileSync(path, 'utf8'));

/** The board's file, once the case and its board have theirs, else null. */
const notesInFile = () => notesInBoardFile(root);
const textsOnBoard = () => textsOnOpenBoard(host);
const addNote = (text, at) => addNoteAs(host, text, at);

const appShown = () => host.run('return !!document.querySelector(".app-shell .icon-rail") && !document.querySelector("#desktop-overlay [role=alertdialog]");');

/** A new WebDriver session with the program once its page is back (the driver drops a session whose page crashed). */
async function reattach() {
  await host.reattach();
  await waitFor(() => appShown(), 'the application brought back');
}

test('a web process killed 2 s after a change: the message shows, the page comes back with the folder’s records, and closing releases the lock', async () => {
  ({ host, root } = await startOnNewCase(display.display));
  await addNote('Pierwszy slad', { x: 420, y: 220 });
  await waitFor(() => notesInFile().includes('Pierwszy slad'), 'the first note in its file');
  await addNote('Drugi slad', { x: 700, y: 420 });
  const changedAt = Date.now();
  await waitFor(() => notesInFile().includes('Drugi slad'), 'the second note in its file');
  // The crash comes 2 s after the change at the soonest, as it did in the session that found the fault.
  await waitFor(() => Date.now() - changedAt >= 2000, '2 s after the change');
  const lock = readJson(lockFile());
  assert.equal(drawnMessage(), null, 'no message before the crash');

  const killedAt = Date.now();
  const killed = await crashWebProcesses();
  const message = await waitFor(() => drawnMessage(), 'the window’s message over the dead page');
  shoot('web-process-crash-message.png');
  assert.equal(message.close, null, 'a message that the page is being brought back offers no buttons');
  await waitFor(() => host.stderr().includes("morvenna: the page's web process ended (crashed); loading the page again"), 'the program’s line about the crash');

  await newWebProcess(killed);
  await reattach();
  const seenAt = Date.now();
  const texts = await waitFor(async () => {
    const shown = await textsOnBoard();
    return shown.includes('Pierwszy slad') && shown.includes('Drugi slad') && shown;
  }, 'both notes on the board again');
  assert.ok(texts.includes('Drugi slad'));
  // The page took the lock again as its own: the same window's instance, no question asked.
  await waitFor(() => readJson(lockFile()).heartbeat > lock.heartbeat, 'the lock taken again');
  assert.equal(readJson(lockFile()).instance, lock.instance);
  console.log(
    `the page took the lock again ${readJson(lockFile()).heartbeat - killedAt} ms after the kill; ` +
      `its application was seen through a new WebDriver session ${seenAt - killedAt} ms after it`,
  );
  await waitFor(() => drawnMessage() === null, 'the message to go');
  shoot('web-process-crash-back.png');

  assert.ok(clickClose(display.display));
  assert.equal(await host.waitForExit(), 0);
  assert.equal(existsSync(lockFile()), false);
  assert.deepEqual(notesInFile().sort(), ['Drugi slad', 'Pierwszy slad']);
  const home = host.home;
  await host.stop({ keepHome: true });
  host = null;

  host = await startHost(display.display, { home });
  await waitFor(() => appShown(), 'the application, with no question asked');
  const again = await waitFor(async () => {
    const shown = await textsOnBoard();
    return shown.includes('Drugi slad') && shown;
  }, 'the notes after the next start');
  assert.ok(again.includes('Pierwszy slad'));
});

test('a page that dies again at once is not loaded again: the window says so, and its "Zamknij" ends the program with 0', async () => {
  const GIVE_UP = "morvenna: the page's web process ended (crashed); it died again soon: not loading it again";
  // The page killed again as soon as it is back (its web process started and the
  // message gone), until the window gives up: at the second death when it comes
  // within 20 s of the reload, else at the third within ten minutes. (A web
  // process killed before it has told WebKit its id ends the whole program:
  // WebKitGTK stops with "readPIDFromPeer: Unexpected short read".)
  const deathsTaken = () => host.stderr().split('\n').filter((line) => line.includes("the page's web process ended (crashed)")).length;
  const before = deathsTaken();
  let killed = await crashWebProcesses();
  await waitFor(() => deathsTaken() > before, 'the program to take the death');
  for (let deaths = 1; deaths < 3 && !host.stderr().includes(GIVE_UP); deaths += 1) {
    await newWebProcess(killed);
    await waitFor(() => drawnMessage() === null, 'the page to be back');
    killed = await crashWebProcesses();
    await waitFor(() => deathsTaken() > before + deaths, 'the program to take the death');
  }
  assert.ok(host.stderr().includes(GIVE_UP), host.stderr());
  const message = await waitFor(() => drawnMessage()?.close && drawnMessage(), 'the message that offers to close');
  shoot('web-process-crash-given-up.png');

  xdotool(display.display, 'mousemove', '--sync', String(message.close.x), String(message.close.y), 'click', '1');
  assert.equal(await host.waitForExit(), 0);
  assert.deepEqual(notesInFile().sort(), ['Drugi slad', 'Pierwszy slad']);
});
