// The desktop session in the native program under Xvfb, on a real folder:
// the first start's folder dialog, changes reaching their files, the lock's
// heartbeat, a close that saves the last change, a start with the webview's
// database kept and a file changed meanwhile, a start with the webview's data
// gone, a start after a killed program, a second program on the same folder,
// and a damaged file moved aside with its report.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, realpathSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { clickClose, closeWindowHelper, program, startDisplay, startHost, waitFor } from '../channel/hostSession.mjs';
import { chooseShownFolder, chooserOpensInWorkingFolder, xdotool as xdotoolOn } from '../support/gtkDialogs.mjs';
import { writeGrantedFolder } from '../support/grantedFolder.mjs';
import { screenshotDir } from '../support/screenshots.mjs';
import { outsideProgram } from '../support/programs.mjs';

const screenDir = screenshotDir('desktop');
const PICK_TITLE = 'Wybierz folder quovr';
const CASE_NAME = 'Napad na bank';
let display;
let host;
let home;
let root;
let stubDir;
let revealed;
const extraHosts = [];

before(async () => {
  assert.ok(existsSync(program), `${program} is missing: build the host first`);
  assert.ok(existsSync(closeWindowHelper), `${closeWindowHelper} is missing: build the host tests first`);
  // A file manager that only notes what it was asked to show.
  stubDir = mkdtempSync(join(tmpdir(), 'morvenna-file-manager-'));
  revealed = join(stubDir, 'shown.txt');
  writeFileSync(join(stubDir, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$@" >> "${revealed}"\n`);
  chmodSync(join(stubDir, 'xdg-open'), 0o755);
  display = await startDisplay();
});

after(async () => {
  for (const other of extraHosts) await other.stop();
  await host?.stop();
  display?.stop();
  rmSync(stubDir, { recursive: true, force: true });
});

const ENV = () => ({ GSETTINGS_BACKEND: 'keyfile', PATH: `${stubDir}:${process.env.PATH}` });
const xdotool = (...args) => xdotoolOn(display.display, ...args);
const pageText = (css) => host.run('return document.querySelector(arguments[0])?.textContent ?? null;', css);
const waitForText = (css, text, what = `"${text}"`) =>
  waitFor(async () => (await pageText(css))?.includes(text), what);

async function shoot(name, shown = host) {
  await shown.runAsync('const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()));');
  execFileSync(outsideProgram('import'), ['-display', display.display, '-window', 'root', join(screenDir, name)]);
}

/** Marks the first element matching `css` whose text is `text` (or begins with it), so WebDriver can click it. */
async function clickText(css, text, { prefix = false } = {}) {
  const found = await waitFor(
    () =>
      host.run(
        `const [css, text, prefix] = arguments;
         document.querySelectorAll('[data-e2e]').forEach((node) => node.removeAttribute('data-e2e'));
         const node = [...document.querySelectorAll(css)].find((n) => {
           const own = n.textContent.trim();
           return prefix ? own.startsWith(text) : own === text;
         });
         if (!node) return false;
         node.setAttribute('data-e2e', 'target');
         return true;`,
        css,
        text,
        prefix,
      ),
    `${css} "${text}"`,
  );
  assert.ok(found);
  await host.click('[data-e2e="target"]');
}

async function openCasesDrawer() {
  const open = await host.run('return !!document.querySelector(".cases-drawer");');
  if (!open) await host.click('.icon-rail [data-drawer="cases"]');
  await waitFor(() => host.run('return !!document.querySelector(".cases-drawer .board-row");'), 'the case drawer');
}

/** Renames the board through its menu in the case drawer, as the user does. */
async function renameBoard(from, to) {
  await openCasesDrawer();
  const marked = await host.run(
    `const row = [...document.querySelectorAll('.board-row')].find((r) => r.querySelector('.name')?.textContent === arguments[0]);
     document.querySelectorAll('[data-e2e]').forEach((node) => node.removeAttribute('data-e2e'));
     const button = row?.querySelector('button[aria-label="Opcje"]');
     if (!button) return false;
     button.setAttribute('data-e2e', 'options');
     return true;`,
    from,
  );
  assert.ok(marked, `no board "${from}"`);
  await host.click('[data-e2e="options"]');
  await clickText('[role="menuitem"]', 'Zmień nazwę');
  await waitFor(() => host.run('return !!document.querySelector(".rename-input");'), 'the rename field');
  await host.run('document.querySelector(".rename-input").value = arguments[0];', to);
  await host.sendKeys('.rename-input', '\uE007');
  await waitFor(
    () => host.run(`return [...document.querySelectorAll('.board-row .name')].some((n) => n.textContent === arguments[0]);`, to),
    `the board "${to}"`,
  );
}

const readJson = (path) => JSON.parse(readFileSync(path, 'utf8'));
const lockFile = () => join(root, '.quovrant.lock');

/** The record files in a folder (a file is complete once it has its name: it is renamed into place). */
const recordFiles = (folder) => (existsSync(folder) ? readdirSync(folder).filter((name) => name.endsWith('.json')) : []);

/** The one case folder: its path, the case and its main board's file. */
function caseFolder() {
  const [name] = readdirSync(join(root, 'quovra'));
  const dir = join(root, 'quovra', name);
  const record = readJson(join(dir, 'quovra.json'));
  const [boardName] = recordFiles(join(dir, 'tablice'));
  return { name, dir, record, boardFile: join(dir, 'tablice', boardName), boardName };
}

/** Waits for the case's file and its board's file. */
const waitForCaseFiles = () =>
  waitFor(() => {
    const folders = existsSync(join(root, 'quovra')) ? readdirSync(join(root, 'quovra')) : [];
    return (
      folders.length === 1 &&
      recordFiles(join(root, 'quovra', folders[0])).includes('quovra.json') &&
      recordFiles(join(root, 'quovra', folders[0], 'tablice')).length === 1
    );
  }, 'the case and board files');

/** Every JSON file under the folder, parsed (a file that does not parse fails the test). */
function jsonFiles(folder) {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) return jsonFiles(path);
    if (!entry.name.endsWith('.json')) return [];
    return [[path, JSON.parse(readFileSync(path, 'utf8'))]];
  });
}

async function waitForApp() {
  await waitFor(() => host.run('return !!document.querySelector(".app-shell .icon-rail");'), 'the application');
}

test('the first start shows the picker; the folder chosen in the dialog becomes the root', async () => {
  host = await startHost(display.display, {
    env: ENV(),
    // The chooser opens in the working folder: the folder the user picks.
    cwd: 'Morvenna',
    prepareHome: (dir) => {
      chooserOpensInWorkingFolder(dir);
      root = join(realpathSync(dir), 'Morvenna');
      mkdirSync(root);
    },
  });
  home = host.home;
  await waitForText('.desktop-screen h1', PICK_TITLE);
  await shoot('session-picker.png');
  await host.click('.desktop-screen .desktop-primary');
  const chooser = await waitFor(() => xdotool('search', '--onlyvisible', '--name', `^${PICK_TITLE}$`).split('\n')[0], 'the chooser');
  xdotool('windowfocus', '--sync', chooser);
  chooseShownFolder(display.display);
  await waitForText('.welcome-import', root, 'the welcome screen with the folder');
  await shoot('session-welcome.png');
  assert.equal(readJson(join(home, '.config', 'pl.morvenna.desktop', 'uprawnienia-folderow.json')).root, root);
  assert.deepEqual(readJson(join(root, 'quovrant.json')), { format: 1, app: 'Quovrant' });
  assert.match(readFileSync(lockFile(), 'utf8'), /^\{"instance":"[^"]+","host":"[^"]+","heartbeat":\d+\}$/);
});

test('a new case and a change of its board reach their files while the program runs; the lock’s heartbeat advances', async () => {
  const heartbeat = readJson(lockFile()).heartbeat;
  await clickText('.welcome-actions button', '+ Nowe quovra');
  await waitFor(() => host.run('return !!document.querySelector(".new-case-dialog input");'), 'the new-case dialog');
  await host.run('document.querySelector(".new-case-dialog input").value = "";');
  await host.sendKeys('.new-case-dialog input', CASE_NAME);
  await clickText('.template-tile', 'Zabójstwo', { prefix: true });
  await waitForCaseFiles();
  const { name, record, boardFile, boardName } = caseFolder();
  assert.equal(name, `napad-na-bank--${record.id.slice(0, 8)}`);
  assert.equal(record.name, CASE_NAME);
  const board = readJson(boardFile);
  assert.equal(boardName, `${board.id}.json`);
  assert.deepEqual(board.elements.map((element) => element.kind), ['heading', 'heading', 'heading', 'heading', 'chronicleCard']);

  await renameBoard('Tablica główna', 'Dowody');
  const changedAt = await host.run(
    'return [...document.querySelectorAll(".board-row .name")].some((n) => n.textContent === "Dowody") && Date.now();',
  );
  await waitFor(() => readJson(boardFile).name === 'Dowody', 'the renamed board in its file');
  // The record waits 500 ms in its store and up to 150 ms in the mirror, so on an idle machine the file is
  // written within a second of the change. How fast is a benchmark's question, not this test's: a loaded
  // machine takes seconds. The bound only tells the write-behind apart from a write that waits for a close.
  const delay = statSync(boardFile).mtimeMs - changedAt;
  console.log(`the board's file was written ${Math.round(delay)} ms after the change`);
  assert.ok(delay < 20000, `written ${delay} ms after the change`);
  assert.equal(readJson(boardFile).elements.length, 5);

  await waitFor(() => readJson(lockFile()).heartbeat > heartbeat, 'the next heartbeat', 60000);
  assert.match(readFileSync(lockFile(), 'utf8'), /^\{"instance":"[^"]+","host":"[^"]+","heartbeat":\d+\}$/);
});

test('a board changed 100 ms before the close click is in its file once the program ended with 0; the lock is gone', async () => {
  const { boardFile } = caseFolder();
  await renameBoard('Dowody', 'Ostatnia zmiana');
  await sleep(100);
  assert.ok(clickClose(display.display));
  assert.equal(await host.waitForExit(), 0);
  assert.equal(readJson(boardFile).name, 'Ostatnia zmiana');
  assert.equal(existsSync(lockFile()), false);
  await host.stop({ keepHome: true });
  host = null;
});

test('started again with the webview’s database kept, a board renamed in its file while the program was closed shows as the file holds it', async () => {
  const { boardFile } = caseFolder();
  assert.ok(existsSync(join(home, '.local', 'share', 'pl.morvenna.desktop')), 'the webview’s data from the last start');
  writeFileSync(boardFile, JSON.stringify({ ...readJson(boardFile), name: 'Z folderu' }, null, 2));
  host = await startHost(display.display, { env: ENV(), home });
  await waitForApp();
  await openCasesDrawer();
  assert.deepEqual(await host.run('return [...document.querySelectorAll(".board-row .name")].map((n) => n.textContent);'), ['Z folderu']);
  assert.ok(clickClose(display.display));
  assert.equal(await host.waitForExit(), 0);
  await host.stop({ keepHome: true });
  host = null;
  assert.equal(readJson(boardFile).name, 'Z folderu');
  writeFileSync(boardFile, JSON.stringify({ ...readJson(boardFile), name: 'Ostatnia zmiana' }, null, 2));
});

test('started again with the webview’s data folder removed, the board is back from the folder', async () => {
  rmSync(join(home, '.local', 'share', 'pl.morvenna.desktop'), { recursive: true, force: true });
  host = await startHost(display.display, { env: ENV(), home });
  await waitForApp();
  await openCasesDrawer();
  assert.deepEqual(await host.run('return [...document.querySelectorAll(".board-row .name")].map((n) => n.textContent);'), ['Ostatnia zmiana']);
  assert.equal(await pageText('.case-row .name'), CASE_NAME);
});

test('killed amid a burst of changes, the program starts again with "Przejmij", nothing quarantined, each record as it was at some moment', async () => {
  const names = ['Ostatnia zmiana'];
  let current = 'Ostatnia zmiana';
  const killAfter = 4 + Math.floor(Math.random() * 4);
  for (let step = 1; step <= killAfter; step += 1) {
    const next = `Seria ${step}`;
    await renameBoard(current, next);
    names.push(next);
    current = next;
    // Paced so that the store's 500 ms delay lets each name reach the database and the mirror.
    if (step < killAfter) await sleep(250 + Math.floor(Math.random() * 400));
  }
  const pid = host.programPid();
  assert.ok(pid, 'the program runs');
  process.kill(pid, 'SIGKILL');
  assert.notEqual(await host.waitForExit(), 0);
  await host.stop({ keepHome: true });

  host = await startHost(display.display, { env: ENV(), home });
  await waitFor(() => host.run('return document.querySelector("#desktop-overlay [role=alertdialog]")?.getAttribute("aria-label") ?? null;'), 'the takeover prompt');
  assert.equal(
    await host.run('return document.querySelector("#desktop-overlay [role=alertdialog]").getAttribute("aria-label");'),
    'Poprzednie uruchomienie nie zostało zamknięte',
  );
  assert.equal(await host.run('return document.activeElement.textContent;'), 'Przejmij');
  await shoot('session-takeover.png');
  await clickText('#desktop-overlay button', 'Przejmij');
  await waitForApp();
  await openCasesDrawer();
  const shown = await host.run('return document.querySelector(".board-row .name").textContent;');
  assert.ok(names.includes(shown), `"${shown}" was never a name of the board`);
  assert.equal(existsSync(join(root, '_uszkodzone')), false);
  const files = jsonFiles(root);
  const { boardFile } = caseFolder();
  assert.ok(names.includes(readJson(boardFile).name));
  assert.ok(files.length >= 3, JSON.stringify(files.map(([path]) => path)));
  assert.equal(await host.run('return document.querySelectorAll(".toast").length;'), 0);
});

test('a second program with its own home on the same folder asks first; "Zamknij" closes it and the first keeps the folder', async () => {
  const held = readJson(lockFile());
  const other = await startHost(display.display, {
    env: ENV(),
    prepareHome: (dir) => writeGrantedFolder(dir, root, { root, machine: 'inny-komputer' }),
  });
  extraHosts.push(other);
  await waitFor(
    () => other.run('return document.querySelector("#desktop-overlay [role=alertdialog]")?.getAttribute("aria-label") ?? null;'),
    'the other computer’s prompt',
  );
  assert.equal(
    await other.run('return document.querySelector("#desktop-overlay [role=alertdialog]").getAttribute("aria-label");'),
    'Folder quovr jest otwarty w innym oknie aplikacji Morvenna',
  );
  assert.match(await other.run('return document.querySelector("#desktop-overlay p").textContent;'), new RegExp(`^${root}\\n\\nTen folder ma otwarte`));
  await shoot('session-other-computer.png', other);
  const marked = await other.run(
    `const button = [...document.querySelectorAll('#desktop-overlay button')].find((b) => b.textContent === 'Zamknij');
     button.setAttribute('data-e2e', 'close'); return true;`,
  );
  assert.ok(marked);
  await other.click('[data-e2e="close"]').catch(() => {}); // the window may go before the click's answer
  assert.equal(await other.waitForExit(), 0);
  assert.equal(readJson(lockFile()).instance, held.instance);
  assert.equal(host.exitCode(), null);
  await waitFor(() => readJson(lockFile()).heartbeat > held.heartbeat, 'the first program’s next heartbeat', 60000);
  assert.equal(readJson(lockFile()).instance, held.instance);
});

test('a damaged file put into the folder is moved aside at the next start and reported; "Pokaż" reaches the file manager', async () => {
  const { dir } = caseFolder();
  writeFileSync(join(dir, 'tablice', 'zepsuta.json'), '{"id": "zepsuta",');
  assert.ok(clickClose(display.display));
  assert.equal(await host.waitForExit(), 0);
  await host.stop({ keepHome: true });

  host = await startHost(display.display, { env: ENV(), home });
  await waitForApp();
  const report = 'Pominięto uszkodzone pliki: 1 — przeniesiono do _uszkodzone';
  await waitFor(async () => (await host.run('return [...document.querySelectorAll(".toast")].map((t) => t.textContent);')).some((t) => t.includes(report)), 'the report');
  await shoot('session-quarantine.png');
  assert.equal(existsSync(join(dir, 'tablice', 'zepsuta.json')), false);
  assert.equal(readFileSync(join(root, '_uszkodzone', `quovra__${dir.split('/').pop()}__tablice__zepsuta.json`), 'utf8'), '{"id": "zepsuta",');
  await clickText('.toast button', 'Pokaż');
  // The stand-in file manager creates the file before it writes the line.
  await waitFor(() => existsSync(revealed) && readFileSync(revealed, 'utf8').endsWith('\n'), 'the file manager');
  assert.match(readFileSync(revealed, 'utf8'), new RegExp(`^${root}`));
});
