// Starts the built program under Xvfb through WebKitWebDriver, in a fresh home
// folder, and drives its page. The program runs behind a small wrapper that
// keeps its exit code and its error output, so a test can check how it ended.
import { execFileSync, spawnSync } from 'node:child_process';
import { chmodSync, existsSync, mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { waitFor as waitUntil } from '../support/gtkDialogs.mjs';
import { startWebDriver, startXvfb } from '../support/native.mjs';
import { outsideProgram } from '../support/programs.mjs';

export const buildDir = resolve(process.env.MORVENNA_BUILD_DIR ?? 'build');
export const program = join(buildDir, 'morvenna');

export const waitFor = (check, what, ms = 60000) => waitUntil(check, what, ms);

// How long a script run in the page may take before the driver gives up (its own
// default is 30 s): a guard against a hang, generous because the machine may be busy.
export const SCRIPT_DEADLINE_MS = 90000;

export const startDisplay = () => startXvfb({ screen: '1400x1000x24' });

/** The ids of the processes whose parent is `pid`. */
function childrenOf(pid) {
  const ps = outsideProgram('ps');
  try {
    return execFileSync(ps, ['-o', 'pid=', '--ppid', String(pid)], { encoding: 'utf8' })
      .split('\n').map((line) => Number(line.trim())).filter(Boolean);
  } catch {
    return [];
  }
}

/**
 * Starts the program in a fresh home (prepared by `prepareHome`), or again in
 * the home of an earlier run when `home` is given. `cwd` (relative to the
 * home) is the program's working folder, where its choosers open; `binary`
 * another build of the program than this one's.
 */
export async function startHost(display, { env = {}, prepareHome = () => {}, cwd = '.', home: reused, binary = program } = {}) {
  const home = reused ?? mkdtempSync(join(tmpdir(), 'morvenna-channel-e2e-'));
  if (!reused) prepareHome(home);
  const removeHome = () => {
    if (!reused) rmSync(home, { recursive: true, force: true });
  };
  const codeFile = join(home, 'exit-code');
  const errFile = join(home, 'stderr.log');
  rmSync(codeFile, { force: true });
  const wrapper = join(home, 'run-host.sh');
  // The exit code is written under another name and renamed, so it is read whole or not at all.
  writeFileSync(wrapper,
    `#!/bin/sh\n"${binary}" "$@" 2>>"${errFile}"\necho $? > "${codeFile}.part" && mv -f "${codeFile}.part" "${codeFile}"\n`);
  chmodSync(wrapper, 0o755);
  mkdirSync(join(home, '.config'), { recursive: true });
  const driverEnv = {
    ...process.env, DISPLAY: display, HOME: home, XDG_CONFIG_HOME: join(home, '.config'),
    XDG_DATA_HOME: join(home, '.local/share'), XDG_CACHE_HOME: join(home, '.cache'),
    XDG_RUNTIME_DIR: home, MORVENNA_AUTOMATION: '1', NO_AT_BRIDGE: '1', LANG: 'C.UTF-8',
    DBUS_SESSION_BUS_ADDRESS: `unix:path=${join(home, 'no-bus')}`, ...env,
  };
  const driver = await startWebDriver(driverEnv, { cwd: join(home, cwd) });
  // The driver that started the program owns it (and its process group); a
  // driver attached later (reattach) only talks to it.
  const attached = [];
  let base = driver.base;
  async function call(method, path, body) {
    const response = await fetch(base + path, {
      method, headers: { 'content-type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(120000),
    });
    const json = await response.json();
    if (!response.ok) throw new Error(`${method} ${path}: ${JSON.stringify(json.value)}`);
    return json.value;
  }
  const newSession = async (browserOptions) =>
    (await call('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': browserOptions, timeouts: { script: SCRIPT_DEADLINE_MS } } },
    })).sessionId;
  let id;
  try {
    id = await newSession({ binary: wrapper, args: ['--automation'] });
  } catch (error) {
    await driver.stop();
    removeHome();
    throw error;
  }
  const host = {
    home,
    /** Runs `body` (a function's source taking its arguments) in the page and returns its result. */
    run: (body, ...args) => call('POST', `/session/${id}/execute/sync`, { script: body, args }),
    /** Runs an async function's body in the page; `arguments[arguments.length - 1]` is the callback. */
    runAsync: (body, ...args) => call('POST', `/session/${id}/execute/async`, { script: body, args }),
    /**
     * Runs an async page function's source `(harness, ...args)`, `harness`
     * being the page's global of that name, and answers its result; fails
     * with the page's failure as text.
     */
    async inPage(harness, body, ...args) {
      const answer = await host.runAsync(
        `const done = arguments[arguments.length - 1];
         const args = Array.from(arguments).slice(0, -1);
         Promise.resolve()
           .then(() => (${body})(window[${JSON.stringify(harness)}], ...args))
           .then((ok) => done({ ok: ok === undefined ? null : ok }),
                 (failure) => done({ error: typeof failure === 'string' ? failure : String(failure && failure.stack || failure) }));`,
        ...args,
      );
      if ('error' in answer) throw new Error(answer.error);
      return answer.ok;
    },
    /** A WebDriver command of the session: `path` follows /session/<id>. */
    session: (method, path, body) => call(method, `/session/${id}${path}`, body),
    /** Clicks the first element matching `css`, the way WebDriver clicks. */
    async click(css) {
      const element = Object.values(await call('POST', `/session/${id}/element`, { using: 'css selector', value: css }))[0];
      await call('POST', `/session/${id}/element/${element}/click`, {});
    },
    /** Types into the first element matching `css`; WebDriver key codes such as "\uE00C" (Escape) included. */
    async sendKeys(css, text) {
      const element = Object.values(await call('POST', `/session/${id}/element`, { using: 'css selector', value: css }))[0];
      await call('POST', `/session/${id}/element/${element}/value`, { text });
    },
    exitCode: () => (existsSync(codeFile) ? Number(readFileSync(codeFile, 'utf8').trim()) : null),
    /** Waits for the program to end and answers its exit code. */
    async waitForExit() {
      // The code is shifted by one while waiting, so that an exit code of 0 counts as ended.
      return (await waitFor(() => host.exitCode() !== null && host.exitCode() + 1, 'the program to end')) - 1;
    },
    stderr: () => (existsSync(errFile) ? readFileSync(errFile, 'utf8') : ''),
    /** The program's process id (under the driver and the wrapper), or null once it has ended. */
    programPid: () => childrenOf(driver.pid).flatMap(childrenOf)[0] ?? null,
    /** The address of the program's remote inspector, which the driver reaches it by, or null once it has ended. */
    inspectorAddress() {
      const pid = host.programPid();
      if (pid === null) return null;
      try {
        const entry = readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0').find((line) => line.startsWith('WEBKIT_INSPECTOR_SERVER='));
        return entry ? entry.slice(entry.indexOf('=') + 1) : null;
      } catch {
        return null;
      }
    },
    /**
     * A new session with the running program, through a driver attached to
     * its inspector: WebKitWebDriver deletes a session whose page's web
     * process ended, while the program and its window go on. From then on
     * every call of this host goes through the new session.
     */
    async reattach() {
      const address = host.inspectorAddress();
      if (!address) throw new Error('the program is not running');
      const other = await startWebDriver(driverEnv, { cwd: join(home, cwd), args: [`--target=${address}`] });
      attached.push(other);
      base = other.base;
      id = await newSession({});
    },
    /** Ends the session, the driver and the program; the home is removed unless `keepHome`. */
    async stop({ keepHome = false } = {}) {
      try { await call('DELETE', `/session/${id}`); } catch { /* the program may be gone */ }
      for (const other of attached) await other.stop();
      // The driver, the program and its web processes have all ended before the folder goes.
      await driver.stop();
      if (!keepHome) rmSync(home, { recursive: true, force: true });
    },
  };
  // The page has its bridge once the document of the page's own origin runs.
  try {
    await waitFor(async () => (await host.run('return typeof window.__MORVENNA_IPC__;')) === 'object', 'the page bridge');
  } catch (error) {
    await host.stop({ keepHome: Boolean(reused) });
    throw error;
  }
  return host;
}

/** The helper that closes the window the way a window manager's close button does. */
export const closeWindowHelper = process.env.MORVENNA_CLOSE_WINDOW ?? join(buildDir, 'lifecycle_close_window');

/** A close click on the window "Morvenna"; true when a window was asked. */
export function clickClose(display) {
  const result = spawnSync(closeWindowHelper, ['Morvenna'], { env: { ...process.env, DISPLAY: display }, encoding: 'utf8' });
  if (result.status !== 0 && result.status !== 1) process.stderr.write(`close click: ${result.stderr || result.error || result.signal}\n`);
  return result.status === 0;
}
