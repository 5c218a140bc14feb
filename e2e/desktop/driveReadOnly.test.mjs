// A drive holding the storage folder made read-only while the native program
// works on it (where the machine lets the test mount, as root): the error
// names the record's own file and says why in Polish, comes back after
// "Spróbuj ponownie" while the drive still refuses, and the lock's message
// joins it; once the drive takes writes again every change is written and
// both messages go, the lock's with the first write rather than at its next
// heartbeat. Closed while read-only, the next start does not call the lock
// left behind a crash.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { waitFor } from '../channel/hostSession.mjs';
import { addNote, notesInBoardFile, recordToasts, textsOnOpenBoard, toastsSeen } from './nativeCase.mjs';
import {
  afterHeartbeat,
  assertFolderSound,
  assertDotDrawn,
  assertMessagesTold,
  assertShownWhileRefused,
  closeAndEnd,
  dotLabel,
  dotMark,
  fileNamedBy,
  lockHeartbeat,
  mountPointOf,
  mountTool,
  NO_MOUNT,
  recordDot,
  retryWhileRefused,
  rootGoneBed,
  startAgain,
  startWithNote,
  toastTexts,
  WRITE_FAILED,
} from './rootGoneSteps.mjs';

const bed = rootGoneBed();
const HEARTBEAT_MS = 10000;
const READ_ONLY = 'system plików jest tylko do odczytu';

test('a read-only drive: its error, naming the file, back after "Spróbuj ponownie" and joined by the lock’s; both gone once it takes writes, the lock written with the changes; closed while read-only, the next start does not call the lock a crash', { skip: NO_MOUNT }, async () => {
  const { host, root } = await startWithNote(bed, true);
  const remount = (mode) => mountTool('mount', ['-o', `remount,bind,${mode}`, mountPointOf(root)]);
  await recordToasts(host);
  await recordDot(host);
  const beat = await afterHeartbeat(root);
  remount('ro');
  await addNote(host, 'Tylko do odczytu', { x: 300, y: 420 });
  fileNamedBy(await waitFor(async () => (await toastTexts(host)).find((text) => text.startsWith(WRITE_FAILED)), 'the write error'), root, READ_ONLY);
  assert.equal(await dotLabel(host), 'Błąd zapisu');
  fileNamedBy(await retryWhileRefused(host, WRITE_FAILED), root, READ_ONLY);
  const mark = await dotMark(host);
  await addNote(host, 'Po ponowieniu', { x: 600, y: 420 });
  await assertShownWhileRefused(host, WRITE_FAILED, mark);

  // Two heartbeats refused: the lock's message, naming the lock file.
  const lockFailed = `Nie udało się odświeżyć blokady folderu quovr: Nie udało się zapisać pliku ${root}/.quovrant.lock: ${READ_ONLY}. Inne okno może uznać folder za wolny.`;
  await waitFor(async () => (await toastTexts(host)).includes(lockFailed), 'the lock’s message');
  await assertDotDrawn(bed, host, 'drive-read-only.png');
  // The drive takes writes again just after a heartbeat, well before the next one.
  await waitFor(() => (Date.now() - beat) % HEARTBEAT_MS >= 500 && (Date.now() - beat) % HEARTBEAT_MS < 2000, 'a moment just after a heartbeat');
  const backAt = Date.now();
  const nextBeat = beat + HEARTBEAT_MS * Math.ceil((backAt - beat) / HEARTBEAT_MS);
  remount('rw');
  await waitFor(() => ['Tylko do odczytu', 'Po ponowieniu'].every((text) => notesInBoardFile(root).includes(text)), 'the notes written by themselves', 120000);
  await waitFor(async () => (await toastTexts(host)).length === 0, 'no message left');
  const goneAfter = Date.now() - backAt;
  const renewed = lockHeartbeat(root);
  assert.ok(renewed < nextBeat - 1000, `the lock was written again only at its heartbeat, ${renewed - backAt} ms after the drive took writes`);
  console.log(`no message left ${goneAfter} ms after the drive took writes; the lock written ${renewed - backAt} ms after`);
  await waitFor(async () => (await dotLabel(host)) === 'Zapisano', 'the dot to say "Zapisano" again');

  // Read-only again, a change, and the window closed giving it up: the lock cannot be removed.
  await afterHeartbeat(root);
  remount('ro');
  await addNote(host, 'Utracona', { x: 900, y: 420 });
  await waitFor(async () => (await toastTexts(host)).some((text) => text.startsWith(WRITE_FAILED)), 'the write error again');
  assertMessagesTold(await toastsSeen(host));
  assert.equal(await closeAndEnd(bed, host, { giveUp: true }), true, 'closing did not ask');
  assert.equal(existsSync(join(root, '.quovrant.lock')), true);
  remount('rw');
  assertFolderSound(root);
  assert.deepEqual(notesInBoardFile(root).sort(), ['Po ponowieniu', 'Przed', 'Tylko do odczytu']);
  // At once, well within the lock's 30 s: no question about a crash.
  const again = await startAgain(bed, host.home);
  await waitFor(async () => (await textsOnOpenBoard(again)).includes('Tylko do odczytu'), 'the notes after the new start');
  await closeAndEnd(bed, again);
  assert.equal(existsSync(join(root, '.quovrant.lock')), false);
});
