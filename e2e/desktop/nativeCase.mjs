// The native program under Xvfb started on a storage folder of its own, with
// one empty case open on its board, and the page steps the recording tests
// take there: clicking by text, choosing a file in the recording dialog and
// keeping every toast text shown.
import { existsSync, mkdirSync, readdirSync, readFileSync, realpathSync } from 'node:fs';
import { join } from 'node:path';
import { closeWindowHelper, program, startDisplay, startHost, waitFor } from '../channel/hostSession.mjs';
import { writeGrantedFolder } from '../support/grantedFolder.mjs';

/** The Xvfb display of tests that close the window as the user does: the program and the close helper must be built. */
export function startClosingDisplay() {
  if (!existsSync(program)) throw new Error(`${program} is missing: build the host first`);
  if (!existsSync(closeWindowHelper)) throw new Error(`${closeWindowHelper} is missing: build the host tests first`);
  return startDisplay();
}

/**
 * Starts the program on `display` with the storage folder "Morvenna" in a
 * fresh home and makes the empty case "Nagrania"; `prepareHome(home)` runs
 * first. The folder lies in `parent` (relative to the home, made when
 * missing), which is the folder granted unless `grantRoot`; without a
 * parent it lies in the home and is itself the folder granted. Answers
 * { host, root }.
 */
export async function startOnNewCase(display, { env = {}, prepareHome = () => {}, parent = null, grantRoot = parent === null } = {}) {
  let root;
  const host = await startHost(display, {
    env,
    prepareHome(home) {
      const folder = parent === null ? realpathSync(home) : join(realpathSync(home), parent);
      root = join(folder, 'Morvenna');
      prepareHome(realpathSync(home));
      mkdirSync(root, { recursive: true });
      writeGrantedFolder(home, grantRoot ? root : folder, { root });
    },
  });
  await waitFor(() => host.run('return !!document.querySelector(".welcome-actions");'), 'the welcome screen');
  await clickText(host, '.welcome-actions button', '+ Nowe quovra');
  await waitFor(() => host.run('return !!document.querySelector(".new-case-dialog input");'), 'the new-case dialog');
  await host.run('document.querySelector(".new-case-dialog input").value = "";');
  // Enter in the name field makes an empty case.
  await host.sendKeys('.new-case-dialog input', 'Nagrania\uE007');
  await waitFor(() => host.run('return !!document.querySelector("[data-testid=board-canvas]");'), 'the board');
  return { host, root };
}

/** From now on keeps every toast text the page shows, however briefly, for `toastsSeen`. */
export async function recordToasts(host) {
  await host.run(`
    window.__toastTexts = [];
    const note = () => document.querySelectorAll('.toast > span').forEach((span) => {
      if (window.__toastTexts.at(-1) !== span.textContent) window.__toastTexts.push(span.textContent);
    });
    new MutationObserver(note).observe(document.body, { subtree: true, childList: true, characterData: true });`);
}

/** The toast texts shown since `recordToasts`, in order, a repeat of the last one left out. */
export function toastsSeen(host) {
  return host.run('return window.__toastTexts;');
}

/** Marks the first element matching `css` whose text is `text`, so WebDriver can click it. */
export async function clickText(host, css, text) {
  await waitFor(
    () =>
      host.run(
        `const [css, text] = arguments;
         document.querySelectorAll('[data-e2e]').forEach((node) => node.removeAttribute('data-e2e'));
         const node = [...document.querySelectorAll(css)].find((n) => n.textContent.trim() === text);
         if (!node) return false;
         node.setAttribute('data-e2e', 'target');
         return true;`,
        css,
        text,
      ),
    `${css} "${text}"`,
  );
  await host.click('[data-e2e="target"]');
}

/** Opens the recording dialog from the toolbox. */
export async function openRecordingDialog(host) {
  const button = '[role="toolbar"][aria-label="Przybornik"] button[aria-label="Nagranie"]';
  await waitFor(() => host.run('return !!document.querySelector(arguments[0]);', button), 'the toolbox');
  await host.click(button);
  await waitFor(() => host.run('return !!document.querySelector(".recording-insert [data-testid=recording-input]");'), 'the recording dialog');
}

/**
 * Chooses `path` in the recording dialog's file input: WebDriver answers the
 * chooser the input opens with the file, as the user would pick it.
 */
export async function chooseRecording(host, path) {
  await openRecordingDialog(host);
  await host.sendKeys('[data-testid="recording-input"]', path);
}

/** The file of the only board of the only case under `root`, or null before it is written. */
export function boardFileIn(root) {
  const cases = join(root, 'quovra');
  const [name] = existsSync(cases) ? readdirSync(cases) : [];
  const boards = name ? join(cases, name, 'tablice') : null;
  const file = boards && existsSync(boards) ? readdirSync(boards).find((entry) => entry.endsWith('.json')) : null;
  return file ? join(boards, file) : null;
}

/** The texts of the notes in the board's file under `root` (written whole: it is renamed into place). */
export function notesInBoardFile(root) {
  const file = boardFileIn(root);
  return file ? JSON.parse(readFileSync(file, 'utf8')).elements.filter((element) => element.kind === 'note').map((note) => note.text) : [];
}

/** The texts drawn on the open board's canvas. */
export function textsOnOpenBoard(host) {
  return host.run(`const stage = window.Konva?.stages.find((s) => s.container().closest('[data-testid="board-canvas"]'));
                   return stage ? stage.find('Text').map((node) => node.text()) : [];`);
}

async function actions(host, list) {
  await host.session('POST', '/actions', { actions: list });
  await host.session('DELETE', '/actions');
}

/** A note made as the user makes it: the note tool, a click on the board at `{ x, y }`, the text typed, Escape. */
export async function addNote(host, text, { x, y }) {
  const box = await host.run('const b = document.querySelector(\'[data-testid="board-canvas"]\').getBoundingClientRect(); return { x: b.left, y: b.top };');
  await actions(host, [{ type: 'key', id: 'keys', actions: [{ type: 'keyDown', value: '\uE00C' }, { type: 'keyUp', value: '\uE00C' }, { type: 'keyDown', value: 'n' }, { type: 'keyUp', value: 'n' }] }]);
  await actions(host, [{
    type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
    actions: [{ type: 'pointerMove', x: Math.round(box.x + x), y: Math.round(box.y + y), origin: 'viewport' }, { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }],
  }]);
  await waitFor(() => host.run('return document.activeElement?.getAttribute("aria-label") === "Edycja tekstu";'), 'the note’s editor');
  await host.sendKeys('textarea[aria-label="Edycja tekstu"]', `${text}\uE00C`);
  await waitFor(() => host.run('return document.activeElement?.tagName !== "TEXTAREA";'), 'the editor to close');
}

/**
 * Waits for the program to end after the close click, answering the question
 * "Nie zapisano wszystkich zmian" should the window ask it: with "Czekaj", or
 * with "Zamknąć mimo to" when `giveUp`. With `answerOnce` only the first
 * question is answered: asked again, it stays until the page takes it down
 * by itself. `meanwhile()` runs at every turn of the wait and fails it by
 * throwing. Answers whether it asked; the program must end with 0.
 */
export async function endAfterClose(host, { giveUp = false, answerOnce = false, meanwhile = () => {} } = {}) {
  let asked = false;
  let answered = false;
  const prompt = 'Nie zapisano wszystkich zmian';
  await waitFor(async () => {
    if (host.exitCode() !== null) return true;
    await meanwhile();
    const shown = await host
      .run('return [...document.querySelectorAll("[role=alertdialog]")].some((d) => d.getAttribute("aria-label") === arguments[0]);', prompt)
      .catch(() => false);
    if (shown) asked = true;
    if (shown && !(answerOnce && answered)) {
      await clickText(host, '[role="alertdialog"] button', giveUp ? 'Zamknąć mimo to' : 'Czekaj').then(
        () => (answered = true),
        () => {},
      );
    }
    return false;
  }, 'the program to end', 180000);
  if (host.exitCode() !== 0) throw new Error(`the program ended with ${host.exitCode()}: ${host.stderr()}`);
  return asked;
}

/**
 * After a new start: the board named `name` on screen, opened from the case
 * drawer when the program did not open it by itself.
 */
export async function showBoardAfterStart(host, name) {
  await waitFor(() => host.run('return !!document.querySelector(".app-shell .icon-rail");'), 'the application');
  if (!(await host.run('return !!document.querySelector("[data-testid=board-canvas]");'))) {
    await host.click('.icon-rail [data-drawer="cases"]');
    await clickText(host, '.cases-drawer .board-row .name', name);
  }
}
