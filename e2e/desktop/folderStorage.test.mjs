// The desktop storage modules in the program's own page under Xvfb: the
// platform adapter picks a folder through the GTK chooser (driven with
// xdotool), works there with every file-system member, takes and releases
// the folder lock, asks two prompts (one answered by a click, one by Escape)
// and guards the window's close.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, realpathSync, symlinkSync } from 'node:fs';
import { join } from 'node:path';
import { buildScript } from './harness/buildScript.mjs';
import { clickClose, closeWindowHelper, program, startDisplay, startHost, waitFor } from '../channel/hostSession.mjs';
import { chooseShownFolder, chooserOpensInWorkingFolder, xdotool as xdotoolOn } from '../support/gtkDialogs.mjs';
import { screenshotDir } from '../support/screenshots.mjs';
import { outsideProgram } from '../support/programs.mjs';

const screenDir = screenshotDir('desktop');
const PICK_TITLE = 'Wybierz folder quovr';
let display;
let host;
let folder;

before(async () => {
  assert.ok(existsSync(program), `${program} is missing: build the host first`);
  assert.ok(existsSync(closeWindowHelper), `${closeWindowHelper} is missing: build the host tests first`);
  const { script, css } = await buildScript();
  display = await startDisplay();
  host = await startHost(display.display, {
    env: { GSETTINGS_BACKEND: 'keyfile' },
    // The chooser opens in the working folder: the folder the test picks.
    cwd: 'Morvenna',
    prepareHome: (home) => {
      chooserOpensInWorkingFolder(home);
      folder = join(realpathSync(home), 'Morvenna');
      mkdirSync(join(home, 'Inne'));
      mkdirSync(folder);
      symlinkSync(join(home, 'Inne'), join(folder, 'link'));
    },
  });
  // The modules run in the program's own page, beside its bridge and style sheet.
  await host.run(script);
  await host.run(
    'const style = document.createElement("style"); style.textContent = arguments[0]; document.head.append(style);',
    css,
  );
  assert.equal(await host.run('return typeof window.__desktopHarness.createPlatform;'), 'function');
});

after(async () => {
  await host?.stop();
  display?.stop();
});

const xdotool = (...args) => xdotoolOn(display.display, ...args);

/** Runs an async page function `(harness, platform, ...args)`; answers {ok} or {error} with the failure as text. */
const inPage = (body, ...args) =>
  host.runAsync(
    `const done = arguments[arguments.length - 1];
     const args = Array.from(arguments).slice(0, -1);
     Promise.resolve()
       .then(() => (${body})(window.__desktopHarness, window.__platform, ...args))
       .then((ok) => done({ ok: ok === undefined ? null : ok }),
             (failure) => done({ error: typeof failure === 'string' ? failure : String(failure) }));`,
    ...args,
  );

const waitForPage = (condition, what) => waitFor(async () => host.run(`return ${condition};`), what);

test('the platform picks the folder through the chooser and works there with every file member', async () => {
  assert.deepEqual(
    await inPage('async (h) => { window.__platform = await h.createPlatform(); }'),
    { ok: null },
  );
  const picked = inPage('(h, p, title) => p.pickFolder(title)', PICK_TITLE);
  const chooser = await waitFor(() => xdotool('search', '--onlyvisible', '--name', `^${PICK_TITLE}$`).split('\n')[0], 'the chooser');
  xdotool('windowfocus', '--sync', chooser);
  chooseShownFolder(display.display);
  assert.deepEqual(await picked, { ok: folder });

  const report = await inPage(
    `async (h, p, root) => {
      const fs = p.fs;
      const out = {};
      const step = async (name, run) => {
        try { out[name] = { ok: (await run()) ?? null }; }
        catch (failure) { out[name] = { error: typeof failure === 'string' ? failure : String(failure) }; }
      };
      await step('mkdir', () => fs.mkdir(root + '/quovra/a/b'));
      await step('mkdir again', () => fs.mkdir(root + '/quovra/a/b'));
      await step('writeText', () => fs.writeText(root + '/quovra/a/b/z.json', 'Zażółć'));
      await step('readText', () => fs.readText(root + '/quovra/a/b/z.json'));
      await step('writeBytes', () => fs.writeBytes(root + '/bajty.bin', new Uint8Array([0, 10, 255, 13])));
      await step('appendBytes', () => fs.appendBytes(root + '/bajty.bin', new Uint8Array([1, 2])));
      await step('readBytes', async () => Array.from(await fs.readBytes(root + '/bajty.bin')));
      await step('appendBytes on a missing file', () => fs.appendBytes(root + '/brak.bin', new Uint8Array([1])));
      await step('exists of a missing file', () => fs.exists(root + '/brak.bin'));
      await step('copy', () => fs.copy(root + '/bajty.bin', root + '/kopia.bin'));
      await step('write the target', () => fs.writeText(root + '/cel.txt', 'stare'));
      await step('write the source', () => fs.writeText(root + '/cel.txt.tmp', 'nowe'));
      await step('rename over an existing file', () => fs.rename(root + '/cel.txt.tmp', root + '/cel.txt'));
      await step('a dot-file', () => fs.writeText(root + '/.ukryty', 'kropka'));
      await step('list', async () => (await fs.list(root)).sort((a, b) => (a.name < b.name ? -1 : 1)));
      await step('remove a full folder', () => fs.remove(root + '/quovra'));
      await step('remove it recursively', () => fs.remove(root + '/quovra', { recursive: true }));
      await step('exists after removal', () => fs.exists(root + '/quovra'));
      await step('remove a file', () => fs.remove(root + '/kopia.bin'));
      return out;
    }`,
    folder,
  );
  const steps = report.ok;
  assert.ok(steps, JSON.stringify(report));
  const missing = join(folder, 'brak.bin');
  assert.deepEqual(
    Object.fromEntries(Object.entries(steps).filter(([name]) => !['remove a full folder', 'appendBytes on a missing file'].includes(name))),
    {
      mkdir: { ok: null },
      'mkdir again': { ok: null },
      writeText: { ok: null },
      readText: { ok: 'Zażółć' },
      writeBytes: { ok: null },
      appendBytes: { ok: null },
      readBytes: { ok: [0, 10, 255, 13, 1, 2] },
      'exists of a missing file': { ok: false },
      copy: { ok: null },
      'write the target': { ok: null },
      'write the source': { ok: null },
      'rename over an existing file': { ok: null },
      'a dot-file': { ok: null },
      list: {
        ok: [
          { name: '.ukryty', dir: false },
          { name: 'bajty.bin', dir: false },
          { name: 'cel.txt', dir: false },
          { name: 'kopia.bin', dir: false },
          { name: 'link', dir: false },
          { name: 'quovra', dir: true },
        ],
      },
      'remove it recursively': { ok: null },
      'exists after removal': { ok: false },
      'remove a file': { ok: null },
    },
  );
  assert.match(steps['appendBytes on a missing file'].error, new RegExp(`^Nie udało się zapisać pliku ${missing}: `));
  assert.match(steps['remove a full folder'].error, /^Nie udało się usunąć /);
  assert.equal(existsSync(missing), false);
  assert.equal(readFileSync(join(folder, 'cel.txt'), 'utf8'), 'nowe');
  assert.equal(readFileSync(join(folder, '.ukryty'), 'utf8'), 'kropka');
  assert.deepEqual([...readFileSync(join(folder, 'bajty.bin'))], [0, 10, 255, 13, 1, 2]);
  assert.deepEqual(readdirSync(folder).sort(), ['.ukryty', 'bajty.bin', 'cel.txt', 'link']);
});

test('the folder lock is written compact and released without a trace', async () => {
  const taken = await inPage(
    `async (h, p, root) => {
      const identity = { instance: h.windowInstanceId(), host: await p.machineId() };
      window.__lock = await h.acquireLock(p.fs, root, identity, { onLost: () => {}, onHeartbeatError: () => {} });
      return identity;
    }`,
    folder,
  );
  assert.ok(taken.ok, JSON.stringify(taken));
  const { instance, host: machine } = taken.ok;
  assert.match(machine, /^[0-9a-f]+-[0-9a-f]+$/);
  const text = readFileSync(join(folder, '.quovrant.lock'), 'utf8');
  assert.match(text, /^\{"instance":"[^"]+","host":"[^"]+","heartbeat":\d+\}$/);
  const lock = JSON.parse(text);
  assert.equal(lock.instance, instance);
  assert.equal(lock.host, machine);
  assert.ok(Math.abs(lock.heartbeat - Date.now()) < 60000);
  // Answers that no lock of this window is left.
  assert.deepEqual(await inPage('() => window.__lock.release()'), { ok: true });
  assert.deepEqual(readdirSync(folder).filter((name) => name.includes('quovrant')), []);
});

test('prompts: one answered by a click, one by Escape', async () => {
  const clicked = inPage(
    `(h, p, root) => h.ask({ title: 'Folder quovr jest otwarty w innym oknie aplikacji Morvenna',
                             text: root + '\\n\\nPrzejąć?', buttons: ['Zamknij', 'Przejmij mimo to'], danger: 1 })`,
    folder,
  );
  await waitForPage('!!document.querySelector("#desktop-overlay [role=alertdialog]")', 'the first prompt');
  const shown = await host.run(`
    const dialog = document.querySelector('#desktop-overlay [role=alertdialog]');
    const text = dialog.querySelector('p');
    return { label: dialog.getAttribute('aria-label'), focused: document.activeElement.textContent,
             whiteSpace: getComputedStyle(text).whiteSpace, maxWidth: getComputedStyle(dialog).maxWidth };`);
  assert.deepEqual(shown, {
    label: 'Folder quovr jest otwarty w innym oknie aplikacji Morvenna',
    focused: 'Przejmij mimo to',
    whiteSpace: 'pre-line',
    maxWidth: '460px',
  });
  await host.runAsync('const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()));');
  execFileSync(outsideProgram('import'), ['-display', display.display, '-window', 'root', join(screenDir, 'prompt.png')]);
  await host.click('#desktop-overlay button.danger');
  assert.deepEqual(await clicked, { ok: 1 });

  const escaped = inPage(`(h) => h.ask({ title: 'Pytanie', text: 'Escape?', buttons: ['A', 'B', 'C'], cancel: 1 })`);
  await waitForPage('document.querySelector("#desktop-overlay [role=alertdialog]")?.getAttribute("aria-label") === "Pytanie"', 'the second prompt');
  await host.sendKeys('#desktop-overlay [role=alertdialog] button:last-child', '\uE00C');
  assert.deepEqual(await escaped, { ok: 1 });
  assert.equal(await host.run('return document.getElementById("desktop-overlay").childElementCount;'), 0);
});

test('a close handler yielding false keeps the window; true ends the program with 0', async () => {
  // The program's own page still waits at the folder picker (no storage folder was saved), and the
  // session registers its close handler only once a folder is open: the test's handler is the only one.
  assert.equal(await host.run('return document.querySelector(".desktop-screen h1")?.textContent ?? null;'), PICK_TITLE);
  const listening = await inPage(`async (h, p) => {
    window.__closeAnswers = [];
    window.__closeAnswer = false;
    await p.onCloseRequested(async () => { window.__closeAnswers.push(window.__closeAnswer); return window.__closeAnswer; });
  }`);
  assert.deepEqual(listening, { ok: null });
  assert.ok(clickClose(display.display));
  await waitForPage('window.__closeAnswers.length === 1', 'the close request');
  // A command round trip after the handler's answer: the window still answers and the program runs on.
  assert.match((await inPage('(h, p) => p.machineId()')).ok, /^[0-9a-f]+-[0-9a-f]+$/);
  assert.notEqual(xdotool('search', '--onlyvisible', '--name', '^Morvenna$'), '');
  assert.equal(host.exitCode(), null);

  await host.run('window.__closeAnswer = true;');
  assert.ok(clickClose(display.display));
  assert.equal(await host.waitForExit(), 0);
});
