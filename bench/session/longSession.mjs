// A long afternoon in the native window under Xvfb, scripted: notes and
// headings typed, cards dragged, resized, copied, pasted, duplicated, joined
// by threads and deleted, undo and redo, pans and zooms, event cards, persons
// and places from their drawers, sub-boards, maps (pans, zooms, places, a
// drawn line), timelines, the palette, the minimap and the themes, in a
// random order, for as long as asked. Counts what was done and every death of
// the page's web process, with what killed it: the kernel's line (the
// thread's name and the library it faulted in, from dmesg), and the host's
// own line on its error output when it has one. A death is recovered from as
// the program allows: when the program brings its page back, a new WebDriver
// session is attached to it; otherwise the program is started again on the
// same folder (answering the takeover question). Not part of `make test`.
//
//   node bench/session/longSession.mjs [--minutes 25] [--label NAME] [--seed N]
//        [--build DIR] [--env NAME=VALUE]... [--out FILE]
//
// --build is a folder holding `morvenna` and its `web-extensions` (default
// build/); --env sets a variable for the program (for instance
// WEBKIT_DISABLE_COMPOSITING_MODE=1); --out appends the run's summary as one
// JSON line. The summary is printed too. Started with `ulimit -c unlimited`,
// a dead web process leaves a core, which gdb reads into the death's entry.
import { execFileSync } from 'node:child_process';
import { appendFileSync, existsSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { loadavg } from 'node:os';
import { join, resolve } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { parseArgs } from 'node:util';

const { values: options } = parseArgs({
  options: {
    minutes: { type: 'string', default: '25' },
    label: { type: 'string', default: 'run' },
    seed: { type: 'string', default: String(Date.now() % 100000) },
    build: { type: 'string' },
    env: { type: 'string', multiple: true, default: [] },
    out: { type: 'string' },
    verbose: { type: 'boolean', default: false },
  },
});
// The session helper reads the program's folder when it is loaded.
if (options.build) process.env.MORVENNA_BUILD_DIR = resolve(options.build);
const { startDisplay, startHost, waitFor } = await import('../../e2e/channel/hostSession.mjs');
const { startOnNewCase } = await import('../../e2e/desktop/nativeCase.mjs');

const programEnv = Object.fromEntries(options.env.map((pair) => [pair.slice(0, pair.indexOf('=')), pair.slice(pair.indexOf('=') + 1)]));
const runMs = Number(options.minutes) * 60000;
const log = (...args) => console.log(`[${new Date().toISOString().slice(11, 19)}]`, ...args);

// A small seeded random source, so that a run can be repeated.
let state = Number(options.seed) >>> 0 || 1;
function random() {
  state ^= state << 13;
  state ^= state >>> 17;
  state ^= state << 5;
  return (state >>> 0) / 4294967296;
}
const between = (low, high) => low + random() * (high - low);
const pick = (list) => list[Math.floor(random() * list.length)];

// ---- processes -------------------------------------------------------------

function stat(pid) {
  try {
    const text = readFileSync(`/proc/${pid}/stat`, 'utf8');
    const close = text.lastIndexOf(')');
    const fields = text.slice(close + 2).split(' ');
    return { name: text.slice(text.indexOf('(') + 1, close), state: fields[0], parent: Number(fields[1]), cpu: (Number(fields[11]) + Number(fields[12])) / 100 };
  } catch {
    return null;
  }
}

function childrenOf(pid) {
  return readdirSync('/proc')
    .filter((name) => /^\d+$/.test(name))
    .map(Number)
    .filter((child) => stat(child)?.parent === pid);
}

const isLive = (pid) => {
  const found = stat(pid);
  return found !== null && found.state !== 'Z' && found.state !== 'X';
};

/** The program's live web process, or null. */
function webProcessOf(program) {
  if (program === null) return null;
  return childrenOf(program).find((pid) => stat(pid)?.name.startsWith('WebKitWebProces') && isLive(pid)) ?? null;
}

const uptime = () => Number(readFileSync('/proc/uptime', 'utf8').split(' ')[0]);

// Threads seen in our web processes (the kernel names a faulting thread by its
// own id and name), and the CPU seconds of each process of the program.
const knownThreads = new Map();
const cpuByProcess = new Map();
function sampleProcesses(program) {
  if (program === null) return;
  for (const pid of [program, ...childrenOf(program)]) {
    const found = stat(pid);
    if (!found) continue;
    const kind = pid === program ? 'host' : found.name;
    cpuByProcess.set(pid, { kind, cpu: found.cpu });
    if (!found.name.startsWith('WebKitWebProces')) continue;
    for (const tid of readdirSync(`/proc/${pid}/task`, { withFileTypes: false })) {
      if (!knownThreads.has(Number(tid))) knownThreads.set(Number(tid), pid);
    }
  }
}

/** The kernel's lines of faults since `since` (seconds since boot), those of our threads marked. */
function kernelFaults(since) {
  let text = '';
  try {
    text = execFileSync('dmesg', [], { encoding: 'utf8' });
  } catch {
    return [];
  }
  return text
    .split('\n')
    .map((line) => /^\[\s*(\d+\.\d+)\]\s*(.*)$/.exec(line))
    .filter((match) => match && Number(match[1]) >= since)
    .map((match) => ({ at: Number(match[1]), line: match[2] }))
    .filter(({ line }) => /segfault|trap|general protection|invalid opcode|Out of memory|Killed process/.test(line))
    .map((fault) => {
      const id = /\[(\d+)\]/.exec(fault.line);
      return { ...fault, ours: id !== null && knownThreads.has(Number(id[1])) };
    });
}

// ---- the page ---------------------------------------------------------------

class PageGone extends Error {}

let host = null;
let display = null;
let root = null;
let home = null;
let webPid = null;

async function act(actions) {
  await host.session('POST', '/actions', { actions });
  await host.session('DELETE', '/actions').catch(() => {});
}

const KEY = { Enter: '\uE007', Escape: '\uE00C', Control: '\uE009', Shift: '\uE008', Delete: '\uE017' };

function keyStrokes(text) {
  const steps = [];
  for (const ch of text) steps.push({ type: 'keyDown', value: ch }, { type: 'keyUp', value: ch });
  return steps;
}

const type = (text) => act([{ type: 'key', id: 'kb', actions: keyStrokes(text) }]);
const chord = (...keys) =>
  act([
    {
      type: 'key',
      id: 'kb',
      actions: [...keys.map((value) => ({ type: 'keyDown', value })), ...keys.reverse().map((value) => ({ type: 'keyUp', value }))],
    },
  ]);

const mouse = (steps) => act([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: steps }]);
// The page's viewport: WebDriver refuses a move outside it.
const viewport = { width: 1280, height: 800 };
const clamp = (value, high) => Math.max(1, Math.min(high - 2, Math.round(value)));
const at = (x, y, duration = 0) => ({ type: 'pointerMove', x: clamp(x, viewport.width), y: clamp(y, viewport.height), origin: 'viewport', duration });
const click = (x, y) => mouse([at(x, y), { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]);

async function drag(from, to, { button = 0, steps = 8 } = {}) {
  const moves = [];
  for (let i = 1; i <= steps; i += 1) moves.push(at(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps, 16));
  await mouse([at(from.x, from.y), { type: 'pointerDown', button }, ...moves, { type: 'pointerUp', button }]);
}

const wheel = (x, y, deltaY) =>
  act([{ type: 'wheel', id: 'wheel', actions: [{ type: 'scroll', x: clamp(x, viewport.width), y: clamp(y, viewport.height), deltaX: 0, deltaY, origin: 'viewport' }] }]);

const js = (body, ...args) => host.run(body, ...args);

/** Clicks (in the page) the first element matching `css` whose text or label is `text`. */
const clickText = (css, text) =>
  js(
    `const [css, text] = arguments;
     const node = [...document.querySelectorAll(css)].find((n) => n.textContent.trim() === text || n.getAttribute('aria-label') === text);
     if (!node || node.disabled) return false;
     node.click();
     return true;`,
    css,
    text,
  );

const until = (body, what, ms = 20000) => waitFor(async () => (await js(body)) || null, what, ms);

/** The canvas's free middle (clear of the toolbox and the properties panel) in viewport pixels, or null. */
const canvasArea = () =>
  js(`const canvas = document.querySelector('[data-testid="board-canvas"]');
      if (!canvas) return null;
      const box = canvas.getBoundingClientRect();
      const panel = document.querySelector('.props-panel, .properties-panel');
      const right = panel ? Math.min(box.right, panel.getBoundingClientRect().left) : box.right;
      return { left: box.left + 110, top: box.top + 50, right: right - 60, bottom: box.bottom - 70 };`);

/** The board's cards that lie wholly inside the free middle, in viewport pixels. */
const cards = () =>
  js(`const stage = window.Konva?.stages.find((s) => s.container().closest('[data-testid="board-canvas"]'));
      if (!stage) return [];
      stage.draw();
      const box = stage.container().getBoundingClientRect();
      const panel = document.querySelector('.props-panel, .properties-panel');
      const right = panel ? panel.getBoundingClientRect().left - 40 : box.right - 40;
      return stage.find('.board-element').map((node) => {
        const r = node.getClientRect();
        return { id: node.id(), x: box.left + r.x, y: box.top + r.y, w: r.width, h: r.height };
      }).filter((c) => c.w > 20 && c.h > 20 && c.x > box.left + 110 && c.y > box.top + 50 && c.x + c.w < right && c.y + c.h < box.bottom - 70);`);

const elementCount = () =>
  js(`const stage = window.Konva?.stages.find((s) => s.container().closest('[data-testid="board-canvas"]'));
      return stage ? stage.find('.board-element').length : 0;`);

const onBoard = () => js('return !!document.querySelector(\'[data-testid="board-canvas"]\');');

async function closeOverlays() {
  for (let i = 0; i < 3; i += 1) {
    const open = await js(`return !!document.querySelector('[role="dialog"], [role="alertdialog"], .cmdk, [role="menu"]') || document.activeElement?.tagName === 'TEXTAREA' || document.activeElement?.tagName === 'INPUT';`);
    if (!open) return;
    await chord(KEY.Escape);
    await sleep(150);
  }
  // A record dialog keeps its draft on Escape: close it with its own button.
  await clickText('[role="dialog"] button', 'Zamknij');
  await clickText('[role="dialog"] button', 'Anuluj');
}

/** Runs the palette on `query` (plain lower-case letters: WebDriver's keys type no others reliably here). */
async function palette(query, { enter = true } = {}) {
  await closeOverlays();
  await chord(KEY.Control, 'k');
  await until('return !!document.querySelector(".cmdk input");', 'the palette');
  await type(query);
  await sleep(250);
  if (enter) await chord(KEY.Enter);
  else await chord(KEY.Escape);
}

async function toMainBoard() {
  if (await onBoard()) {
    const name = await js('return document.querySelector(".tab.active .tab-name")?.textContent ?? "";');
    if (name === 'Tablica główna') return;
  }
  await palette('tablica g');
  await until('return !!document.querySelector(\'[data-testid="board-canvas"]\');', 'the main board');
}

async function ensureBoard() {
  if (!(await onBoard())) await toMainBoard();
  await closeOverlays();
}

const SENTENCES = [
  'Świadek widział ciemny wóz pod bankiem.',
  'Sprawdzić monitoring z ul. Portowej',
  'Kto zapłacił za pokój 12?',
  'Żółty kask, brak tablic',
  'Telefon z budki o 23:40',
  'Motyw: długi u lichwiarza',
  'Alibi nie trzyma się kupy',
  'Odciski na klamce — do porównania',
];

async function randomPoint() {
  const area = await canvasArea();
  if (!area) throw new Error('no canvas');
  return { x: between(area.left, area.right), y: between(area.top, area.bottom) };
}

async function someCard() {
  const list = await cards();
  return list.length > 0 ? pick(list) : null;
}

const centre = (card) => ({ x: card.x + card.w / 2, y: card.y + card.h / 2 });

async function selectCard() {
  const card = await someCard();
  if (!card) return null;
  await chord(KEY.Escape);
  // The card's upper part: its body, clear of the text a second click would edit.
  await click(card.x + card.w / 2, card.y + Math.min(card.h / 3, 30));
  return card;
}

// ---- operations ---------------------------------------------------------------

const operations = {
  async note() {
    await ensureBoard();
    const point = await randomPoint();
    await chord('n');
    await click(point.x, point.y);
    await until('return document.activeElement?.getAttribute("aria-label") === "Edycja tekstu";', 'the note editor', 8000);
    await type(pick(SENTENCES));
    await chord(KEY.Escape);
  },
  async heading() {
    await ensureBoard();
    const point = await randomPoint();
    await chord('h');
    await click(point.x, point.y);
    await until('return document.activeElement?.getAttribute("aria-label") === "Edycja tekstu";', 'the heading editor', 8000);
    await type(pick(['Podejrzani', 'Oś zdarzeń', 'Dowody', 'Miejsca']));
    await chord(KEY.Enter);
  },
  async move() {
    await ensureBoard();
    const card = await someCard();
    if (!card) return operations.note();
    const from = { x: card.x + card.w / 2, y: card.y + Math.min(card.h / 3, 30) };
    await chord(KEY.Escape);
    await drag(from, { x: from.x + between(-160, 160), y: from.y + between(-120, 120) }, { steps: 10 });
  },
  async resize() {
    await ensureBoard();
    const card = await selectCard();
    if (!card) return operations.note();
    const handle = await js(`const stage = window.Konva.stages.find((s) => s.container().closest('[data-testid="board-canvas"]'));
      const anchor = stage.findOne('.bottom-right');
      if (!anchor || !anchor.isVisible()) return null;
      const box = stage.container().getBoundingClientRect();
      const p = anchor.getAbsolutePosition();
      return { x: box.left + p.x + anchor.width() / 2, y: box.top + p.y + anchor.height() / 2 };`);
    if (!handle) return;
    await drag(handle, { x: handle.x + between(-30, 60), y: handle.y + between(-20, 50) }, { steps: 6 });
  },
  async thread() {
    await ensureBoard();
    const list = await cards();
    if (list.length < 2) return operations.note();
    const a = pick(list);
    const b = pick(list.filter((card) => card.id !== a.id));
    await chord('c');
    await drag(centre(a), centre(b), { steps: 12 });
    await chord(KEY.Escape);
  },
  async copyPaste() {
    await ensureBoard();
    if (!(await selectCard())) return operations.note();
    await chord(KEY.Control, 'c');
    await sleep(100);
    await chord(KEY.Control, 'v');
  },
  async duplicate() {
    await ensureBoard();
    if (!(await selectCard())) return operations.note();
    await chord(KEY.Control, 'd');
  },
  async undoRedo() {
    await ensureBoard();
    const steps = 1 + Math.floor(random() * 3);
    for (let i = 0; i < steps; i += 1) await chord(KEY.Control, 'z');
    if (random() < 0.6) for (let i = 0; i < steps; i += 1) await chord(KEY.Control, KEY.Shift, 'z');
  },
  async remove() {
    await ensureBoard();
    if ((await elementCount()) < 12) return operations.note();
    if (!(await selectCard())) return;
    await chord(KEY.Delete);
  },
  async trimBoard() {
    // A crowded board is thinned: everything selected, deleted, and half the time taken back.
    await ensureBoard();
    if ((await elementCount()) < 70) return operations.pan();
    await chord(KEY.Control, 'a');
    await chord(KEY.Delete);
    if (random() < 0.3) await chord(KEY.Control, 'z');
  },
  async pan() {
    await ensureBoard();
    const from = await randomPoint();
    await drag(from, { x: from.x + between(-300, 300), y: from.y + between(-200, 200) }, { button: 1, steps: 14 });
  },
  async zoom() {
    await ensureBoard();
    const point = await randomPoint();
    const direction = random() < 0.5 ? -1 : 1;
    const steps = 1 + Math.floor(random() * 4);
    for (let i = 0; i < steps; i += 1) await wheel(point.x, point.y, direction * 120);
  },
  async eventCard() {
    await ensureBoard();
    await chord('e');
    await sleep(300);
    await closeOverlays();
  },
  async person() {
    await ensureBoard();
    await js(`document.querySelector('.icon-rail [data-drawer="persons"]')?.click();`);
    await until(`return [...document.querySelectorAll('button')].some((b) => b.textContent.trim() === '+ Nowa osoba');`, 'the persons drawer', 8000);
    await clickText('button', '+ Nowa osoba');
    await until('return !!document.querySelector(\'[role="dialog"] input\');', 'the person dialog', 8000);
    await js('document.querySelector(\'[role="dialog"] input\').focus();');
    await type(pick(['Jan', 'Olga', 'Marek', 'Zofia', 'Paweł']) + ' ' + pick(['Nowak', 'Wróbel', 'Kruk', 'Lis']));
    await sleep(200);
    if (!(await js(`const b = document.querySelector('[role="dialog"] button.primary'); if (!b) return false; b.click(); return true;`))) await closeOverlays();
    await sleep(200);
    await js(`const buttons = [...document.querySelectorAll('.lib-list .lib-insert')].filter((b) => !b.disabled);
              buttons[Math.floor(Math.random() * buttons.length)]?.click();`);
    await js(`document.querySelector('.icon-rail [data-drawer="persons"]')?.click();`);
  },
  async place() {
    await ensureBoard();
    await js(`document.querySelector('.icon-rail [data-drawer="places"]')?.click();`);
    await until(`return [...document.querySelectorAll('button')].some((b) => b.textContent.trim() === '+ Nowe miejsce');`, 'the places drawer', 8000);
    await clickText('button', '+ Nowe miejsce');
    await until('return !!document.querySelector(\'[role="dialog"] input\');', 'the place dialog', 8000);
    await js('document.querySelector(\'[role="dialog"] input\').focus();');
    await type(pick(['Dworzec', 'Port', 'Bar „Pod Kotwicą”', 'Magazyn 7']));
    await sleep(200);
    if (!(await js(`const b = document.querySelector('[role="dialog"] button.primary'); if (!b) return false; b.click(); return true;`))) await closeOverlays();
    await sleep(200);
    await js(`const buttons = [...document.querySelectorAll('.lib-list .lib-insert')].filter((b) => !b.disabled);
              buttons[Math.floor(Math.random() * buttons.length)]?.click();`);
    await js(`document.querySelector('.icon-rail [data-drawer="places"]')?.click();`);
  },
  async subBoard() {
    await ensureBoard();
    await palette('nowa t');
    await sleep(500);
    await until('return !!document.querySelector(\'[data-testid="board-canvas"]\');', 'the new board');
    for (let i = 0; i < 3; i += 1) {
      const point = await randomPoint();
      await chord('n');
      await click(point.x, point.y);
      await sleep(200);
      await type(pick(SENTENCES));
      await chord(KEY.Escape);
    }
    await toMainBoard();
  },
  async map() {
    await ensureBoard();
    await palette(random() < 0.5 ? 'nowa m' : 'mapa');
    await until('return !!document.querySelector("section.map-editor canvas");', 'the map', 20000);
    const box = await js('const b = document.querySelector("section.map-editor").getBoundingClientRect(); return { left: b.left + 120, top: b.top + 60, right: b.right - 200, bottom: b.bottom - 60 };');
    const inside = () => ({ x: between(box.left, box.right), y: between(box.top, box.bottom) });
    for (let i = 0; i < 4; i += 1) {
      const what = random();
      if (what < 0.35) {
        const from = inside();
        await drag(from, { x: from.x + between(-250, 250), y: from.y + between(-200, 200) }, { button: 1, steps: 12 });
      } else if (what < 0.6) {
        const point = inside();
        await wheel(point.x, point.y, random() < 0.5 ? -120 : 120);
      } else if (what < 0.8) {
        const point = inside();
        await chord('m');
        await click(point.x, point.y);
        await sleep(300);
        await type(pick(['Kryjówka', 'Punkt obserwacyjny', 'Wrak']) + KEY.Enter);
        await chord(KEY.Escape);
      } else {
        const from = inside();
        await chord('l');
        await click(from.x, from.y);
        await click(from.x + between(-150, 150), from.y + between(-100, 100));
        await chord(KEY.Enter);
        await chord(KEY.Escape);
      }
    }
    await toMainBoard();
  },
  async timeline() {
    await ensureBoard();
    await palette(random() < 0.5 ? 'nowa o' : 'os czasu');
    await sleep(1000);
    const box = await js('const b = document.querySelector("main, .doc-view")?.getBoundingClientRect(); return b ? { x: b.left + b.width / 2, y: b.top + b.height / 2 } : null;');
    if (box) {
      await wheel(box.x, box.y, -120);
      await drag(box, { x: box.x + between(-200, 200), y: box.y }, { button: 1, steps: 10 });
    }
    await toMainBoard();
  },
  async mapWindow() {
    await ensureBoard();
    await chord('p');
    if (!(await waitFor(() => js('return !!document.querySelector(\'[role="dialog"][aria-label="Wstaw mapę"] .mi-list button\');'), 'the map list', 5000).catch(() => false))) {
      await closeOverlays();
      return;
    }
    await js(`document.querySelector('[role="dialog"][aria-label="Wstaw mapę"] .mi-list button').click();`);
    await sleep(300);
    await clickText('[role="dialog"][aria-label="Wstaw mapę"] button', 'Wstaw całą mapę');
    await sleep(300);
    await closeOverlays();
  },
  async search() {
    await palette(pick(['nowak', 'port', 'tablica', 'kronika', 'swiadek']), { enter: false });
  },
  async minimap() {
    await ensureBoard();
    await chord(KEY.Shift, 'M');
  },
  async theme() {
    await palette(random() < 0.5 ? 'motyw: t' : 'motyw: p');
  },
};

const WEIGHTS = {
  note: 10, heading: 5, move: 12, resize: 4, thread: 6, copyPaste: 5, duplicate: 3, undoRedo: 8, remove: 3, trimBoard: 1,
  pan: 8, zoom: 6, eventCard: 3, person: 3, place: 2, subBoard: 2, map: 3, timeline: 2, mapWindow: 1, search: 4, minimap: 2, theme: 1,
};
const WEIGHTED = Object.entries(WEIGHTS).flatMap(([name, weight]) => Array(weight).fill(name));

// ---- the run ---------------------------------------------------------------------

const summary = {
  label: options.label,
  seed: Number(options.seed),
  env: programEnv,
  build: options.build ?? 'build',
  minutes: Number(options.minutes),
  started: new Date().toISOString(),
  loadStart: loadavg()[0],
  operations: 0,
  byKind: {},
  failures: {},
  failureSamples: [],
  deaths: [],
  recoveries: { reattached: 0, restarted: 0 },
};

async function waitForApp() {
  await waitFor(() => js('return !!document.querySelector(".app-shell .icon-rail");'), 'the application', 60000);
  Object.assign(viewport, await js('return { width: innerWidth, height: innerHeight };'));
}

/** Starts the program on the run's folder again, answering the takeover question. */
async function restart() {
  await host?.stop({ keepHome: true }).catch(() => {});
  host = await startHost(display.display, { env: programEnv, home });
  for (;;) {
    const screen = await waitFor(
      () => js(`if (document.querySelector('.app-shell .icon-rail')) return 'app';
                if (document.querySelector('#desktop-overlay [role="alertdialog"]')) return 'prompt';
                return null;`),
      'the application or the takeover question',
      60000,
    );
    if (screen === 'app') break;
    await clickText('#desktop-overlay button', 'Przejmij');
    await sleep(500);
  }
  await waitForApp();
  webPid = webProcessOf(host.programPid());
}

/** After a death: the program's page back through a new session, or the program started again. */
async function recover() {
  const program = host.programPid();
  const back = program !== null && (await waitFor(() => webProcessOf(program), 'a new web process', 20000).catch(() => null));
  if (back) {
    try {
      await host.reattach();
      await waitForApp();
      webPid = back;
      summary.recoveries.reattached += 1;
      return;
    } catch (error) {
      log('reattach failed:', String(error).slice(0, 200));
    }
  }
  await restart();
  summary.recoveries.restarted += 1;
}

/**
 * What the debugger reads from a core the dead web process left in the
 * program's working folder (when the run was started with `ulimit -c
 * unlimited`): the faulting thread's name and backtrace, by library and
 * offset where there are no symbols. The core is removed.
 */
function coreReport() {
  const core = join(home, 'core');
  if (!existsSync(core)) return null;
  let text = '';
  try {
    text = execFileSync(
      'gdb',
      ['-q', '-batch', '-ex', 'set pagination off', '-ex', 'thread', '-ex', 'bt 30', '-ex', 'info sharedlibrary', '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/WebKitWebProcess', core],
      { encoding: 'utf8', maxBuffer: 16 * 1024 * 1024, timeout: 180000, stdio: ['ignore', 'pipe', 'ignore'] },
    );
  } catch (error) {
    text = String(error.stdout ?? error);
  } finally {
    rmSync(core, { force: true });
  }
  const lines = text.split('\n');
  const thread = lines.find((line) => line.startsWith('[Current thread is')) ?? '';
  const frames = lines.filter((line) => /^#\d+/.test(line)).map((line) => line.replace(/\s+/g, ' ').trim());
  // Each frame's library and offset, from the libraries' load addresses.
  const libraries = lines
    .map((line) => /^(0x[0-9a-f]+)\s+(0x[0-9a-f]+)\s+\S+\s+(?:\(\*\)\s+)?(\/\S+)$/.exec(line.trim()))
    .filter(Boolean)
    .map(([, from, to, path]) => ({ from: BigInt(from), to: BigInt(to), path }));
  const located = frames.map((frame) => {
    const address = /^#\d+\s+(0x[0-9a-f]+)/.exec(frame)?.[1];
    if (!address) return frame;
    const at = BigInt(address);
    const library = libraries.find((entry) => at >= entry.from && at < entry.to);
    return library ? `${frame} [${library.path.split('/').pop()}]` : frame;
  });
  return { thread, frames: located };
}

function stderrLines() {
  return host
    .stderr()
    .split('\n')
    .filter((line) => /web process|proces/i.test(line));
}

async function main() {
  const bootAt = uptime();
  display = await startDisplay();
  ({ host, root } = await startOnNewCase(display.display, { env: programEnv }));
  home = host.home;
  await waitForApp();
  webPid = webProcessOf(host.programPid());
  log(`started: program ${host.programPid()}, web process ${webPid}, seed ${summary.seed}, env ${JSON.stringify(programEnv)}`);
  const sampler = setInterval(() => sampleProcesses(host?.programPid() ?? null), 2000);
  sampleProcesses(host.programPid());
  const endAt = Date.now() + runMs;
  let lastReport = Date.now();
  let seenStderr = 0;
  while (Date.now() < endAt) {
    const name = pick(WEIGHTED);
    try {
      await operations[name]();
      summary.operations += 1;
      summary.byKind[name] = (summary.byKind[name] ?? 0) + 1;
      if (options.verbose) log('ok', name);
    } catch (error) {
      const text = String(error?.message ?? error);
      const program = host.programPid();
      const webGone = webPid !== null && !isLive(webPid);
      if (webGone || program === null || /page crash|invalid session/.test(text)) {
        const death = {
          minute: Math.round(((Date.now() - (endAt - runMs)) / 60000) * 10) / 10,
          operation: name,
          operationsBefore: summary.operations,
          webPid,
          programGone: program === null,
          exitCode: program === null ? host.exitCode() : null,
          uptime: uptime(),
          driver: text.slice(0, 160),
        };
        log('DEATH', JSON.stringify(death));
        await sleep(1500);
        death.core = coreReport();
        if (death.core) log('core:', death.core.thread, '|', death.core.frames.slice(0, 6).join(' | '));
        death.host = stderrLines().slice(seenStderr);
        seenStderr += death.host.length;
        summary.deaths.push(death);
        await recover();
        continue;
      }
      summary.failures[name] = (summary.failures[name] ?? 0) + 1;
      if (summary.failureSamples.length < 30) summary.failureSamples.push(`${name}: ${text.slice(0, 200)}`);
      if (options.verbose) {
        log('failed', name, text.slice(0, 200));
        const shot = `/tmp/long-session-failure-${summary.failureSamples.length}.png`;
        try {
          execFileSync('import', ['-display', display.display, '-window', 'root', shot]);
          log('screen:', shot);
        } catch {
          // Only a help for the one who reads the log.
        }
      }
      await closeOverlays().catch(() => {});
    }
    if (Date.now() - lastReport > 60000) {
      lastReport = Date.now();
      log(`${summary.operations} operations, ${summary.deaths.length} deaths, load ${loadavg()[0].toFixed(1)}`);
    }
  }
  clearInterval(sampler);
  sampleProcesses(host.programPid());
  summary.loadEnd = loadavg()[0];
  // The faults the kernel noted (the thread's name and the library), each given to the first death seen
  // after it: a death is noticed when an operation fails, up to a minute or so after the fault. Faults of
  // our own threads go first; another run's can only be told apart by the time.
  const faults = kernelFaults(bootAt);
  let since = bootAt;
  for (const death of summary.deaths) {
    const before = faults.filter((fault) => fault.at > since && fault.at <= death.uptime + 5);
    const ours = before.filter((fault) => fault.ours);
    death.kernel = (ours.length > 0 ? ours : before).map((fault) => fault.line);
    since = death.uptime + 5;
  }
  summary.kernelFaultsOurs = faults.filter((fault) => fault.ours).map((fault) => fault.line);
  summary.cpuSeconds = {};
  for (const { kind, cpu } of cpuByProcess.values()) summary.cpuSeconds[kind] = Math.round(((summary.cpuSeconds[kind] ?? 0) + cpu) * 10) / 10;
  summary.folderFiles = existsSync(root) ? countFiles(root) : 0;
  summary.ended = new Date().toISOString();
  await host.stop().catch(() => {});
  display.stop();
  console.log(JSON.stringify(summary));
  if (options.out) appendFileSync(options.out, JSON.stringify(summary) + '\n');
}

function countFiles(folder) {
  let count = 0;
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    count += entry.isDirectory() ? countFiles(`${folder}/${entry.name}`) : 1;
  }
  return count;
}

await main();
process.exit(0);
