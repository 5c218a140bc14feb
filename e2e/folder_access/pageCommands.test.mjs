// The folder commands from the page, against the real host under Xvfb: the
// page picks a folder through the GTK chooser (driven with xdotool), allows
// and sets its root inside it, and works there with the file commands; paths
// outside stay refused.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { program, startDisplay, startHost, waitFor } from '../channel/hostSession.mjs';
import { chooserOpensInWorkingFolder, xdotool as xdotoolOn } from '../support/gtkDialogs.mjs';

const PROTECTED = 'Wybierz konkretny folder (nie cały dysk ani cały katalog domowy).';
let display;
let host;

before(async () => {
  assert.ok(existsSync(program), `${program} is missing: build the host first`);
  display = await startDisplay();
  host = await startHost(display.display, {
    // The user's chooser preference: open in the working folder, here the
    // folder of cases. The chooser is answered with its buttons and keys only:
    // a typed path would race with the chooser's own completion.
    env: { GSETTINGS_BACKEND: 'keyfile' },
    cwd: 'Sprawy',
    prepareHome: (home) => {
      chooserOpensInWorkingFolder(home);
      mkdirSync(join(home, 'Sprawy', 'akta'), { recursive: true });
      mkdirSync(join(home, 'Inne'));
      writeFileSync(join(home, 'Inne', 'tajne.txt'), 'nie dla strony');
    },
  });
});

after(async () => {
  await host?.stop();
  display?.stop();
});

const INVOKE = `
  const [command, payload, headers, done] = arguments;
  window.__MORVENNA_IPC__.invoke(command, payload, headers)
    .then((value) => done({ ok: true, value: value instanceof ArrayBuffer ? new TextDecoder().decode(value) : value }),
          (error) => done({ ok: false, error: String(error) }));`;

const invoke = (command, payload = {}, headers = {}) => host.runAsync(INVOKE, command, payload, headers);

const xdotool = (...args) => xdotoolOn(display.display, ...args);

// Calls pick_folder from the page and answers its chooser with `keys`.
async function pickFromPage(title, ...keys) {
  const answer = invoke('pick_folder', { title });
  const chooser = await waitFor(() => xdotool('search', '--onlyvisible', '--name', `^${title}$`).split('\n')[0], 'the chooser');
  xdotool('windowfocus', '--sync', chooser);
  for (const key of keys) xdotool('key', key);
  return answer;
}

const registry = () =>
  JSON.parse(readFileSync(join(host.home, '.config', 'pl.morvenna.desktop', 'uprawnienia-folderow.json'), 'utf8'));

test('the page picks a folder, sets its root inside and works there; outside stays closed', async () => {
  const home = host.home;
  const cases = join(home, 'Sprawy');
  const root = join(cases, 'akta');

  assert.deepEqual(await invoke('get_root'), { ok: true, value: null });
  const machine = await invoke('machine_id');
  assert.match(machine.value, /^[0-9a-f]+-[0-9a-f]+$/);
  assert.equal(registry().machine, machine.value);

  // Before any pick nothing is granted.
  assert.deepEqual(await invoke('allow_folder', { path: root }), {
    ok: false,
    error: `Brak zgody na dostęp do folderu: ${root}`,
  });

  // The chooser opens in the folder of cases: "Wybierz" picks it.
  const picked = await pickFromPage('Wybierz folder ze sprawami', 'alt+w');
  assert.deepEqual(picked, { ok: true, value: cases });
  assert.deepEqual(registry().granted, [cases]);

  // The page's own spelling is answered in canonical form.
  assert.deepEqual(await invoke('allow_folder', { path: `${cases}//akta/./` }), { ok: true, value: root });
  assert.deepEqual(await invoke('set_root', { path: root }), { ok: true, value: null });
  assert.deepEqual(await invoke('get_root'), { ok: true, value: root });
  assert.equal(registry().root, root);

  // The file commands work inside, a dot-file included.
  const lock = join(root, '.quovrant.lock');
  const written = await invoke('plugin:fs|write_text_file', Array.from(new TextEncoder().encode('{"machine":"x"}')), {
    'x-fs-path': encodeURIComponent(lock),
    'x-fs-options': JSON.stringify({ append: false, create: true }),
  });
  assert.deepEqual(written, { ok: true, value: null });
  assert.equal(readFileSync(lock, 'utf8'), '{"machine":"x"}');
  assert.deepEqual(await invoke('plugin:fs|exists', { path: lock }), { ok: true, value: true });
  assert.deepEqual(await invoke('plugin:fs|read_text_file', { path: lock }), { ok: true, value: '{"machine":"x"}' });
  const listing = await invoke('plugin:fs|read_dir', { path: root });
  assert.ok(listing.ok && listing.value.some((entry) => entry.name === '.quovrant.lock'), JSON.stringify(listing));

  // Outside the grant: refused by the folder commands and the file commands.
  const outside = join(home, 'Inne');
  assert.deepEqual(await invoke('allow_folder', { path: outside }), {
    ok: false,
    error: `Brak zgody na dostęp do folderu: ${outside}`,
  });
  assert.deepEqual(await invoke('set_root', { path: outside }), {
    ok: false,
    error: `Brak zgody na dostęp do folderu: ${outside}`,
  });
  const secret = await invoke('plugin:fs|read_text_file', { path: join(outside, 'tajne.txt') });
  assert.equal(secret.ok, false);
  const escape = await invoke('plugin:fs|exists', { path: `${root}/../../Inne/tajne.txt` });
  assert.equal(escape.ok, false);
  assert.deepEqual(await invoke('get_root'), { ok: true, value: root });
});

test('the page cannot pick the home folder, and a cancelled chooser answers null', async () => {
  const before = readFileSync(join(host.home, '.config', 'pl.morvenna.desktop', 'uprawnienia-folderow.json'), 'utf8');
  // alt+Home takes the chooser to the home folder, "Wybierz" picks it.
  const refused = await pickFromPage('Wybierz folder danych', 'alt+Home', 'alt+w');
  assert.deepEqual(refused, { ok: false, error: PROTECTED });
  const cancelled = await pickFromPage('Wybierz folder danych', 'Escape');
  assert.deepEqual(cancelled, { ok: true, value: null });
  assert.equal(
    readFileSync(join(host.home, '.config', 'pl.morvenna.desktop', 'uprawnienia-folderow.json'), 'utf8'),
    before,
  );
  assert.deepEqual(await invoke('allow_folder', { path: host.home }), {
    ok: false,
    error: `Brak zgody na dostęp do folderu: ${host.home}`,
  });
});
