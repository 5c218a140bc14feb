// The native host under Xvfb, driven by Debian's WebKitWebDriver.
//
//   import { startNativeHost } from '../support/native.mjs';
//   const host = await startNativeHost();          // own Xvfb and XDG_* folders
//   await host.waitForPage();                      // index.html has loaded
//   await host.settle();                           // fonts loaded, frames painted
//   const title = await host.execute('return document.title');
//   await host.screenshot('/tmp/window.png');      // the page, as WebDriver sees it
//   await host.screenshotScreen('/tmp/screen.png');// the whole X screen
//   const rect = await host.windowRect();          // { x, y, width, height }
//   await host.restart();                          // same folders: stored data stays
//   await host.close();                            // quits and removes everything
//
// Each host gets its own XDG_RUNTIME_DIR, XDG_DATA_HOME, XDG_CONFIG_HOME,
// XDG_CACHE_HOME and HOME under one temporary folder (host.dirs). The
// driver starts the program with --automation, which it honours only because
// MORVENNA_AUTOMATION=1 is set for it here. The binary is $MORVENNA_BINARY, else build/morvenna.
import { spawn, execFile } from 'node:child_process';
import { mkdir, mkdtemp, readdir, readFile, readlink, rm, writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { promisify } from 'node:util';
import { outsideProgram } from './programs.mjs';

export const REPO = resolve(import.meta.dirname, '..', '..');
export const BINARY = process.env.MORVENNA_BINARY ?? join(REPO, 'build', 'morvenna');
const run = promisify(execFile);

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

/** A free TCP port on the loopback. */
export async function freePort() {
  const server = createServer();
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const { port } = server.address();
  await new Promise((done) => server.close(done));
  return port;
}

/**
 * A private X server: { display, stop }. It does not reset when its last
 * client leaves (-noreset): a reset drops a connection that is still being set
 * up, and a program started just as the one before it ended (a test's next
 * step) then fails with "cannot open display".
 */
export async function startXvfb({ screen = '1600x1000x24' } = {}) {
  const child = spawn(outsideProgram('Xvfb'), ['-displayfd', '3', '-screen', '0', screen, '-nolisten', 'tcp', '-noreset'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  const display = await new Promise((done, fail) => {
    let text = '';
    child.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) done(`:${text.trim()}`);
    });
    child.on('exit', (code) => fail(new Error(`Xvfb ended with ${code}`)));
  });
  return {
    display,
    stop: async () => {
      if (child.exitCode !== null) return;
      child.kill('SIGTERM');
      await new Promise((done) => child.once('exit', done));
    },
  };
}

/** Fresh per-test folders: { root, env }. */
export async function makeUserDirs() {
  const root = await mkdtemp(join(tmpdir(), 'morvenna-e2e-'));
  const dirs = {
    XDG_RUNTIME_DIR: join(root, 'run'),
    XDG_DATA_HOME: join(root, 'data'),
    XDG_CONFIG_HOME: join(root, 'config'),
    XDG_CACHE_HOME: join(root, 'cache'),
    HOME: join(root, 'home'),
  };
  for (const dir of Object.values(dirs)) await mkdir(dir, { recursive: true, mode: 0o700 });
  return { root, env: dirs };
}

class WebDriverError extends Error {}

async function call(base, method, path, body) {
  const response = await fetch(base + path, {
    method,
    headers: body === undefined ? {} : { 'content-type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
    signal: AbortSignal.timeout(120000),
  });
  const answer = await response.json().catch(() => ({}));
  if (!response.ok) {
    const detail = answer.value?.message ?? answer.value?.error ?? response.statusText;
    throw new WebDriverError(`${method} ${path}: ${detail}`);
  }
  return answer.value;
}

async function childPids(pid) {
  const ps = outsideProgram('ps');
  try {
    const { stdout } = await run(ps, ['-o', 'pid=', '--ppid', String(pid)]);
    return stdout.split('\n').map((line) => Number(line.trim())).filter(Boolean);
  } catch {
    return [];
  }
}

function isAlive(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

async function waitUntil(check, timeoutMs, what) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await check().catch(() => undefined);
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

/** Whether process `pid` itself has a socket listening on TCP `port`. */
async function listensOn(pid, port) {
  const sockets = new Set();
  for (const fd of await readdir(`/proc/${pid}/fd`).catch(() => [])) {
    const match = /^socket:\[(\d+)\]$/.exec(await readlink(`/proc/${pid}/fd/${fd}`).catch(() => ''));
    if (match) sockets.add(match[1]);
  }
  const hexPort = `:${port.toString(16).toUpperCase().padStart(4, '0')}`;
  for (const table of ['/proc/net/tcp', '/proc/net/tcp6']) {
    for (const line of (await readFile(table, 'utf8').catch(() => '')).split('\n').slice(1)) {
      // local address, remote address, state (0A: listening), ..., inode
      const [, local, , state, , , , , , inode] = line.trim().split(/\s+/);
      if (local?.endsWith(hexPort) && state === '0A' && sockets.has(inode)) return true;
    }
  }
  return false;
}

/** Whether any process of the process group `group` is still there. */
function groupAlive(group) {
  try {
    process.kill(-group, 0);
    return true;
  } catch {
    return false;
  }
}

/**
 * Starts WebKitWebDriver with `env` (and `cwd`) on a free loopback port:
 * { base, pid, stop }. The driver leads a process group of its own, which the
 * programs it starts (and their web processes) join; stop() ends the whole
 * group and waits until every one of them is gone. Another run on this
 * machine may take the free port before the driver binds it: the driver then
 * ends at once, and the start is made again on a new port. The port counts as
 * taken only once this driver itself listens on it, so a request never goes
 * to somebody else's driver. `args` are further arguments of the driver, such
 * as --target=ADDRESS to reach a program that is already running.
 */
export async function startWebDriver(env, { cwd, args = [] } = {}) {
  const failures = [];
  for (let attempt = 0; attempt < 5; attempt += 1) {
    const port = await freePort();
    const child = spawn(outsideProgram('WebKitWebDriver'), [`--port=${port}`, ...args], { env, cwd, detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
    let stderr = '';
    child.stderr.on('data', (chunk) => {
      stderr += chunk;
      if (process.env.MORVENNA_E2E_DEBUG) process.stderr.write(chunk);
    });
    const ended = new Promise((done) => child.once('exit', done));
    const stop = async () => {
      if (groupAlive(child.pid)) process.kill(-child.pid, 'SIGTERM');
      await waitUntil(async () => !groupAlive(child.pid), 15000, 'the driver and its programs to end').catch(() => {
        if (groupAlive(child.pid)) process.kill(-child.pid, 'SIGKILL');
      });
      await waitUntil(async () => !groupAlive(child.pid), 15000, 'the driver and its programs to be killed');
      await ended;
    };
    const base = `http://127.0.0.1:${port}`;
    const state = await waitUntil(
      async () => (child.exitCode !== null || child.signalCode !== null ? 'ended' : (await listensOn(child.pid, port)) && 'listening'),
      30000,
      'WebKitWebDriver to listen',
    );
    if (state === 'listening') {
      await waitUntil(async () => (await call(base, 'GET', '/status')).ready !== undefined, 30000, 'WebKitWebDriver');
      return { base, pid: child.pid, stop };
    }
    failures.push(`port ${port}: ${stderr.trim() || `ended with ${child.exitCode ?? child.signalCode}`}`);
    await stop();
  }
  throw new Error(`WebKitWebDriver did not start: ${failures.join('; ')}`);
}

/**
 * Starts Xvfb (unless options.display is given), the driver and the program.
 * options.env adds variables for the program; options.dirs reuses folders.
 */
export async function startNativeHost(options = {}) {
  const xvfb = options.display ? null : await startXvfb();
  const display = options.display ?? xvfb.display;
  const dirs = options.dirs ?? (await makeUserDirs());
  const env = {
    ...process.env,
    ...dirs.env,
    DISPLAY: display,
    MORVENNA_AUTOMATION: '1',
    NO_AT_BRIDGE: '1',
    ...(options.env ?? {}),
  };
  delete env.WAYLAND_DISPLAY;

  let driver = null;
  let base = '';
  let sessionId = null;
  let programPid = null;

  async function startDriver() {
    driver = await startWebDriver(env);
    base = driver.base;
  }

  async function startSession() {
    const value = await call(base, 'POST', '/session', {
      capabilities: {
        alwaysMatch: {
          'webkitgtk:browserOptions': { binary: BINARY, args: ['--automation', ...(options.args ?? [])] },
          // A script run in the page may take this long (the driver's default is 30 s) on a busy machine.
          timeouts: { script: 90000 },
        },
      },
    });
    sessionId = value.sessionId;
    programPid = (await childPids(driver.pid))[0] ?? null;
  }

  async function stopSession() {
    if (sessionId) {
      await call(base, 'DELETE', `/session/${sessionId}`).catch(() => {});
      sessionId = null;
    }
    if (programPid) {
      const pid = programPid;
      programPid = null;
      await waitUntil(async () => !isAlive(pid), 30000, 'the program to end').catch(() => process.kill(pid, 'SIGKILL'));
    }
  }

  async function stopDriver() {
    await driver?.stop();
    driver = null;
  }

  try {
    await startDriver();
    await startSession();
  } catch (error) {
    await stopDriver();
    if (xvfb) await xvfb.stop();
    if (!options.dirs) await rm(dirs.root, { recursive: true, force: true });
    throw error;
  }

  const session = (method, path, body) => call(base, method, `/session/${sessionId}${path}`, body);

  const host = {
    display,
    dirs,
    env,
    get pid() {
      return programPid;
    },
    /** Runs a function body in the page; `args` become `arguments`. */
    execute: (script, args = []) => session('POST', '/execute/sync', { script, args }),
    /** Like execute; the body calls arguments[arguments.length - 1](result). */
    executeAsync: (script, args = []) => session('POST', '/execute/async', { script, args }),
    url: () => session('GET', '/url'),
    windowRect: () => session('GET', '/window/rect'),
    setWindowRect: (rect) => session('POST', '/window/rect', rect),
    /** Waits until the page's document has loaded and #root has content. */
    waitForPage: (timeoutMs = 60000) =>
      waitUntil(
        async () =>
          (await host.execute(
            "return document.readyState === 'complete' && !!document.querySelector('#root > *')",
          )) === true,
        timeoutMs,
        'the page',
      ),
    /** Waits for the page's fonts and two painted frames. */
    settle: () =>
      host.executeAsync(`
        const done = arguments[arguments.length - 1];
        document.fonts.ready.then(() =>
          requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => done(true), 50))));
      `),
    /**
     * The page as WebDriver renders it, as a PNG file. Where the program
     * draws without compositing (OpenGL in software, as under Xvfb), WebKit
     * answers a screenshot only at the page's next paint, which a page at
     * rest never makes: until the answer, the page is repainted every 100 ms
     * by an outline nothing shows.
     */
    screenshot: async (path) => {
      await host.execute(`window.__repaintForScreenshot = setInterval(() => {
        const style = document.body.style;
        style.outline = style.outline ? '' : '1px solid transparent';
      }, 100);`);
      let base64;
      try {
        base64 = await session('GET', '/screenshot');
      } finally {
        await host.execute('clearInterval(window.__repaintForScreenshot); document.body.style.outline = "";');
      }
      await writeFile(path, Buffer.from(base64, 'base64'));
    },
    /** The whole X screen (the window as the user sees it), as a PNG file. */
    screenshotScreen: async (path) => {
      await run(outsideProgram('import'), ['-display', display, '-window', 'root', path]);
    },
    /** Ends the program and starts it again on the same folders. */
    restart: async () => {
      await stopSession();
      await startSession();
    },
    close: async () => {
      await stopSession();
      await stopDriver();
      if (xvfb) await xvfb.stop();
      if (!options.dirs) await rm(dirs.root, { recursive: true, force: true });
    },
  };
  return host;
}
