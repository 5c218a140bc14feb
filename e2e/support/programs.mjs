// The outside programs the tests and their helpers run, each with the Debian
// package of deps-apt.txt that brings it (`make deps` installs them). A test
// asks for a program through outsideProgram(name): when it is missing, the test
// fails with one line naming the program and its package, not with ENOENT
// deep in a stack.
//   execFileSync(outsideProgram('pdfinfo'), [path]);
// Used by the end-to-end tests and by the page's tests (web/).
import { accessSync, constants } from 'node:fs';
import { delimiter, isAbsolute, join } from 'node:path';

/** Program name (or absolute path) → its Debian package. */
export const PROGRAM_PACKAGES = Object.freeze({
  pdffonts: 'poppler-utils',
  pdfinfo: 'poppler-utils',
  pdftotext: 'poppler-utils',
  pngcheck: 'pngcheck',
  zip: 'zip',
  unzip: 'unzip',
  zipinfo: 'unzip',
  'gst-launch-1.0': 'gstreamer1.0-tools',
  'gst-inspect-1.0': 'gstreamer1.0-tools',
  convert: 'imagemagick',
  import: 'imagemagick',
  xdotool: 'xdotool',
  Xvfb: 'xvfb',
  WebKitWebDriver: 'webkit2gtk-driver',
  ps: 'procps',
  mount: 'mount',
  umount: 'mount',
  '/usr/bin/chromium-headless-shell': 'chromium-headless-shell',
  '/usr/bin/chromium': 'chromium',
  // Run by the host's tests (tests/), which fail with the same line.
  'desktop-file-validate': 'desktop-file-utils',
  'dbus-daemon': 'dbus-daemon',
});

/** The line a test fails with when `name` cannot be run. */
export function missingProgramMessage(name, pkg = PROGRAM_PACKAGES[name]) {
  return `Brak programu ${name}: zainstaluj pakiet Debiana ${pkg} („make deps” instaluje wszystkie z deps-apt.txt).`;
}

/** True when `name` (an absolute path, or a name looked up in `path`) is an executable file. */
export function isRunnable(name, path = process.env.PATH ?? '') {
  const candidates = isAbsolute(name) ? [name] : path.split(delimiter).filter(Boolean).map((dir) => join(dir, name));
  return candidates.some((candidate) => {
    try {
      accessSync(candidate, constants.X_OK);
      return true;
    } catch {
      return false;
    }
  });
}

const found = new Set();

/**
 * `name`, once it is known to be runnable; otherwise throws an error whose
 * message and stack are the one line of missingProgramMessage. A name missing
 * from PROGRAM_PACKAGES is a fault of the test that asks for it.
 */
export function outsideProgram(name) {
  const pkg = PROGRAM_PACKAGES[name];
  if (pkg === undefined) throw new Error(`${name} is not in PROGRAM_PACKAGES (e2e/support/programs.mjs): add it with its Debian package`);
  if (found.has(name)) return name;
  if (!isRunnable(name)) {
    const error = new Error(missingProgramMessage(name, pkg));
    error.stack = error.message;
    throw error;
  }
  found.add(name);
  return name;
}
