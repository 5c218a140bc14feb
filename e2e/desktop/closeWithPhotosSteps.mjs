// The steps of the tests of the window closed while photos are on their way
// into the storage folder, in the native program under Xvfb. A person's
// photo chosen in her form ("Wgraj z dysku"), the window closed at once or a
// moment later: the person keeps the photo, its picture is stored byte for
// byte, and a new start shows it. Twelve photos chosen at once with the
// board's photo tool, the window closed at once: given up at the question
// "Nie zapisano wszystkich zmian", whatever was stored is whole (a record,
// its picture and its card for each photo, nothing half made); waited for,
// all twelve are stored and the window closes by itself, without the
// question answered again. A new start after a person's photo or the
// twelve given up finds nothing damaged and shows every photo stored. Each
// test file takes its own display, homes and pictures with `photosBed()`, so
// that the pool runs them side by side.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as delay } from 'node:timers/promises';
import { clickClose, startHost, waitFor } from '../channel/hostSession.mjs';
import { plainPng } from '../support/pngFiles.mjs';
import { clickText, endAfterClose, showBoardAfterStart, startClosingDisplay, startOnNewCase } from './nativeCase.mjs';

/**
 * What one test file owns: its Xvfb display, the programs and homes it made,
 * and its source pictures, made at their first use and removed at its end.
 */
export function photosBed() {
  const bed = { display: null, sources: null, made: new Map(), hosts: new Set(), homes: new Set() };
  before(async () => {
    bed.display = await startClosingDisplay();
    bed.sources = mkdtempSync(join(tmpdir(), 'morvenna-photos-'));
  });
  after(async () => {
    for (const host of bed.hosts) await host.stop({ keepHome: true });
    for (const home of bed.homes) rmSync(home, { recursive: true, force: true });
    if (bed.sources) rmSync(bed.sources, { recursive: true, force: true });
    bed.display?.stop();
  });
  return bed;
}

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

/** The side of a square picture whose PNG file, stored without compressing, takes about `megabytes` MB (three bytes a pixel). */
export const sideFor = (megabytes) => Math.round(Math.sqrt((megabytes * 1024 * 1024) / 3));

/**
 * The picture `name`, `side` × `side`, in the sources folder, made at its
 * first use, each of its own shade: its path and digest.
 */
function sourcePicture(bed, name, side) {
  if (!bed.made.has(name)) {
    const path = join(bed.sources, name);
    const bytes = plainPng(side, side, bed.made.size + 1);
    writeFileSync(path, bytes);
    bed.made.set(name, { path, side, digest: sha256(bytes) });
  }
  return bed.made.get(name);
}

/** The entries of `folder`, or none when it is not there. */
const entriesOf = (folder) => (existsSync(folder) ? readdirSync(folder).sort() : []);

/** Files of unfinished writes ("<name>.<8 hex digits>.tmp"); a new start removes them. */
const isTemporary = (name) => name.endsWith('.tmp');

/** The record files of `folder` parsed, with their stems. */
function recordsIn(folder) {
  return entriesOf(folder)
    .filter((name) => name.endsWith('.json'))
    .map((name) => ({ stem: name.slice(0, -'.json'.length), record: JSON.parse(readFileSync(join(folder, name), 'utf8')) }));
}

/**
 * The image folder `folder` holds each record with its picture, and no
 * picture without its record: every record is a PNG of `side` × `side`
 * pixels whose file is one of `pictures` byte for byte, each source stored
 * at most once. Answers the records.
 */
function checkImagesIn(folder, pictures, { caseId, side }) {
  const entries = entriesOf(folder).filter((name) => !isTemporary(name));
  const records = recordsIn(folder);
  const stems = new Set(records.map(({ stem }) => stem));
  const orphans = entries.filter((name) => !name.endsWith('.json') && !stems.has(name.replace(/\.[^.]*$/, '')));
  assert.deepEqual(orphans, [], `pictures without a record in ${folder}`);
  const digests = new Map(pictures.map((picture) => [picture.digest, picture]));
  const stored = new Set();
  for (const { stem, record } of records) {
    assert.equal(record.id, stem, `the record file ${stem}.json holds the record ${record.id}`);
    assert.deepEqual([record.caseId, record.mime, record.width, record.height], [caseId, 'image/png', side, side], `the record ${stem}`);
    const file = join(folder, `${stem}.png`);
    assert.ok(existsSync(file), `the record ${stem} has no picture (${entries.join(', ')})`);
    const digest = sha256(readFileSync(file));
    assert.ok(digests.has(digest), `the picture ${stem}.png (${statSync(file).size} bytes) is none of the sources`);
    assert.ok(!stored.has(digest), `${digests.get(digest).path} is stored twice`);
    stored.add(digest);
  }
  return records.map(({ record }) => record);
}

/**
 * The new start reported no damaged or unreadable file (its error toasts
 * stay until closed), and nothing lies in "_uszkodzone".
 */
async function assertNothingDamaged(host, root) {
  const shown = await host.run('return [...document.querySelectorAll(".toast > span")].map((span) => span.textContent);');
  const damage = shown.filter((text) => text.startsWith('Pominięto uszkodzone pliki') || text.startsWith('Nie udało się odczytać części folderu quovr'));
  assert.deepEqual(damage, [], 'the new start reported damage');
  assert.deepEqual(entriesOf(join(root, '_uszkodzone')), [], 'files were moved to "_uszkodzone"');
}

/** Starts the program again on the same home. */
async function startAgain(bed, home) {
  const host = await startHost(bed.display.display, { home });
  bed.hosts.add(host);
  return host;
}

/** Ends the program started by the test, keeping its home. */
async function stopKeepingHome(bed, host) {
  await host.stop({ keepHome: true });
  bed.hosts.delete(host);
}

/** Ends the program and removes its home at once: the photos take tens of megabytes there. */
async function stopAndRemove(bed, host) {
  await host.stop();
  bed.hosts.delete(host);
  bed.homes.delete(host.home);
}

/** A new case on a fresh home, the program and the home the bed's. */
async function startOnCase(bed) {
  const { host, root } = await startOnNewCase(bed.display.display);
  bed.hosts.add(host);
  bed.homes.add(host.home);
  return { host, root };
}

// A person's photo, chosen in her form.

const PERSON_NAME = 'Halina';
const personDialog = '[role="dialog"][aria-label="Kartoteka"]';

/** Opens the persons drawer unless it is open already (a new start may open it as it was left). */
async function openPersonsDrawer(host) {
  if (!(await host.run('return !!document.querySelector(\'ul.lib-list[aria-label="Osoby"]\');'))) await host.click('.icon-rail [data-drawer="persons"]');
  await waitFor(() => host.run('return !!document.querySelector(\'ul.lib-list[aria-label="Osoby"]\');'), 'the persons drawer');
}

/** The person files under the root, parsed. */
const personsIn = (root) => recordsIn(join(root, 'kartoteka', 'osoby')).map(({ record }) => record);

/** A new person in the persons drawer, named as she is typed in the form left open; answers her id once her file is written. */
async function addPerson(host, root) {
  await openPersonsDrawer(host);
  await clickText(host, '.library-panel .lib-top button', '+ Nowa osoba');
  await waitFor(() => host.run('return !!document.querySelector(arguments[0]);', personDialog), 'the person’s form');
  await host.sendKeys(`${personDialog} .pe-field input`, PERSON_NAME);
  const person = await waitFor(() => personsIn(root).find((record) => record.firstName === PERSON_NAME), 'the person’s file');
  return person.id;
}

/**
 * The person's file names her photo, whose record and picture lie in
 * "kartoteka/zdjecia", the picture byte for byte the source; nothing else
 * lies there. Answers the image's id.
 */
function checkPersonPhoto(root, personId, source) {
  const persons = personsIn(root);
  assert.deepEqual(persons.map((person) => person.id), [personId], 'the person files');
  const [person] = persons;
  const photos = join(root, 'kartoteka', 'zdjecia');
  assert.ok(person.photoImageId, `the person has no photo; "kartoteka/zdjecia" holds: ${entriesOf(photos).join(', ') || 'nothing'}`);
  const records = checkImagesIn(photos, [source], { caseId: null, side: source.side });
  assert.deepEqual(records.map((record) => record.id), [person.photoImageId], 'the image records of "kartoteka/zdjecia"');
  return person.photoImageId;
}

/** After a new start the person's form shows her photo at its full size. */
async function checkPersonAfterRestart(bed, home, root, source) {
  const host = await startAgain(bed, home);
  await waitFor(() => host.run('return !!document.querySelector(".app-shell .icon-rail");'), 'the application');
  await openPersonsDrawer(host);
  await clickText(host, '.lib-person .lib-link', PERSON_NAME);
  const width = await waitFor(
    () =>
      host.run(`const img = document.querySelector('${personDialog} img[alt="Zdjęcie osoby"]');
                return img && img.complete && img.naturalWidth > 0 ? img.naturalWidth : null;`),
    'the person’s photo in her form',
  );
  assert.equal(width, source.side, 'the photo shown is not the one chosen');
  await assertNothingDamaged(host, root);
  await stopAndRemove(bed, host);
}

/** The moments after choosing the photo at which the window is closed. */
export const CLOSE_AFTER_MS = [0, 300, 1000];

/** "at once" or "300 ms after". */
export const closedWhen = (wait) => (wait === 0 ? 'at once' : `${wait} ms after`);

/**
 * A new person, the photo `name` of `side` × `side` chosen in her form, and
 * the window closed `wait` ms later: she keeps the photo, stored byte for
 * byte, and shows it after a new start. Answers whether closing asked.
 */
export async function personPhotoThenClosed(bed, { name, side, wait }) {
  const source = sourcePicture(bed, name, side);
  const { host, root } = await startOnCase(bed);
  const personId = await addPerson(host, root);
  // WebDriver answers the chooser of the hidden input behind "Wgraj z dysku" with the file.
  await host.sendKeys(`${personDialog} input[type=file][aria-label="Plik zdjęcia"]`, source.path);
  if (wait > 0) await delay(wait);
  assert.ok(clickClose(bed.display.display), 'no window to close');
  const asked = await endAfterClose(host);
  await stopKeepingHome(bed, host);
  checkPersonPhoto(root, personId, source);
  await checkPersonAfterRestart(bed, host.home, root, source);
  return asked;
}

// Twelve photos chosen at once with the board's photo tool.

export const TWELVE = 12;

/** The only case folder under the root. */
function caseFolder(root) {
  const cases = entriesOf(join(root, 'quovra'));
  assert.equal(cases.length, 1, `case folders: ${cases}`);
  return join(root, 'quovra', cases[0]);
}

/** The only board of the case, parsed. */
function caseBoard(folder) {
  const boards = entriesOf(join(folder, 'tablice')).filter((name) => name.endsWith('.json'));
  assert.equal(boards.length, 1, `boards: ${boards}`);
  return JSON.parse(readFileSync(join(folder, 'tablice', boards[0]), 'utf8'));
}

/** The pictures stored whole in the case's "zdjecia" so far (a write lands by a rename). */
const picturesIn = (root) => {
  const cases = entriesOf(join(root, 'quovra'));
  return cases.length === 1 ? entriesOf(join(root, 'quovra', cases[0], 'zdjecia')).filter((name) => name.endsWith('.png')) : [];
};

/**
 * Each image record of the case has its picture, one of the twelve byte for
 * byte, and one photo card on the board; every photo card points to one of
 * those records. Answers the board and its photo cards.
 */
function checkBoardPhotos(root, photos) {
  const folder = caseFolder(root);
  const board = caseBoard(folder);
  const records = checkImagesIn(join(folder, 'zdjecia'), photos, { caseId: board.caseId, side: photos[0].side });
  const cards = board.elements.filter((element) => element.kind === 'photo');
  assert.deepEqual(
    cards.map((card) => card.imageId).sort(),
    records.map((record) => record.id).sort(),
    'the photo cards and the image records of the case do not match one to one',
  );
  return { board, cards };
}

/** After a new start: the board with every photo card drawn with its picture, and nothing damaged. */
async function checkBoardAfterRestart(bed, home, root, board, cards) {
  const host = await startAgain(bed, home);
  await showBoardAfterStart(host, board.name);
  await waitFor(
    () =>
      host.run(
        `const stage = window.Konva?.stages.find((s) => s.container().closest('[data-testid="board-canvas"]'));
         return !!stage && arguments[0].every((id) => stage.findOne('#' + id)?.findOne('.cover-image'));`,
        cards.map((card) => card.id),
      ),
    'every photo card drawn with its picture after the new start',
  );
  await assertNothingDamaged(host, root);
  await stopAndRemove(bed, host);
}

/** Twelve photos of `side` × `side` chosen at once with the toolbox's photo tool of a new case's board, then the close click. */
async function twelveChosenThenClosed(bed, side) {
  const photos = Array.from({ length: TWELVE }, (_, index) => sourcePicture(bed, `dowod-${String(index + 1).padStart(2, '0')}.png`, side));
  const { host, root } = await startOnCase(bed);
  // A `multiple` input takes several files, one path a line.
  await host.sendKeys('[data-testid="photo-input"]', photos.map((photo) => photo.path).join('\n'));
  assert.ok(clickClose(bed.display.display), 'no window to close');
  return { host, root, photos };
}

/**
 * Twelve photos chosen, the window closed at once and the wait given up at
 * the question: each photo stored is whole, with its card, and the new start
 * finds nothing damaged. Answers whether closing asked and how many photos
 * were stored.
 */
export async function twelveGivenUp(bed, side) {
  const { host, root, photos } = await twelveChosenThenClosed(bed, side);
  const asked = await endAfterClose(host, { giveUp: true });
  await stopKeepingHome(bed, host);
  const { board, cards } = checkBoardPhotos(root, photos);
  if (!asked) assert.equal(cards.length, TWELVE, 'the window closed without asking, yet not every photo is stored');
  await checkBoardAfterRestart(bed, host.home, root, board, cards);
  return { asked, stored: cards.length };
}

// Once the last picture is in the folder, the window stores the board and
// ends within this time by itself; a question left standing until someone
// answers it again fails the test.
const ENDS_AFTER_LAST_PICTURE_MS = 60000;

/**
 * Twelve photos chosen, the window closed at once and waited for: all twelve
 * stored with their cards, and the window closes by itself once they are.
 * Answers whether closing asked. (That a new start draws twelve stored
 * photos with their cards, twelveGivenUp shows.)
 */
export async function twelveWaitedFor(bed, side) {
  const { host, root, photos } = await twelveChosenThenClosed(bed, side);
  let allInAt = null;
  const asked = await endAfterClose(host, {
    answerOnce: true,
    async meanwhile() {
      if (allInAt === null && picturesIn(root).length >= photos.length) allInAt = Date.now();
      if (allInAt !== null && Date.now() > allInAt + ENDS_AFTER_LAST_PICTURE_MS) {
        const question = await host.run('return document.querySelector("[role=alertdialog]")?.getAttribute("aria-label") ?? null;').catch(() => null);
        throw new Error(
          `the program still runs ${ENDS_AFTER_LAST_PICTURE_MS / 1000} s after the last picture reached the folder, ` +
            (question === null ? 'with no question shown' : `the question "${question}" shown`),
        );
      }
    },
  });
  await stopKeepingHome(bed, host);
  const { cards } = checkBoardPhotos(root, photos);
  assert.equal(cards.length, TWELVE, 'not every photo is stored');
  return asked;
}
