// The native program under Xvfb started on a storage folder of its own, with
// one empty case open on its board, and the page steps the recording tests
// take there: clicking by text, choosing a file in the recording dialog and
// keeping every toast text shown.
import { mkdirSync, realpathSync } from 'node:fs';
import { join } from 'node:path';
import { startHost, waitFor } from '../channel/hostSession.mjs';
import { writeGrantedFolder } from '../support/grantedFolder.mjs';

/**
 * Starts the program on `display` with the storage folder "Morvenna" in a
 * fresh home and makes the empty case "Nagrania"; `prepareHome(home)` runs
 * first. Answers { host, root }.
 */
export async function startOnNewCase(display, { env = {}, prepareHome = () => {} } = {}) {
  let root;
  const host = await startHost(display, {
    env,
    prepareHome(home) {
      root = join(realpathSync(home), 'Morvenna');
      mkdirSync(root);
      writeGrantedFolder(home, root, { root });
      prepareHome(realpathSync(home));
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
