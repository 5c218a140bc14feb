// A full drive holding the storage folder (where the machine lets the test
// mount, as root): nothing is damaged, the error names the record's own file
// and says why in Polish, and the change is written by itself once there is
// room, the error gone then.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { waitFor } from '../channel/hostSession.mjs';
import { addNote, notesInBoardFile, recordToasts, toastsSeen } from './nativeCase.mjs';
import {
  afterHeartbeat,
  assertFolderSound,
  assertMessagesTold,
  closeAndEnd,
  fileNamedBy,
  fillUp,
  NO_MOUNT,
  rootGoneBed,
  startWithNote,
  toastTexts,
  WRITE_FAILED,
} from './rootGoneSteps.mjs';

const bed = rootGoneBed();

test('a full drive: nothing damaged, the error says so of the file, the change written by itself once there is room, and the error gone then', { skip: NO_MOUNT }, async () => {
  const { host, root } = await startWithNote(bed, true);
  const filler = join(root, 'zapchaj.bin');
  await recordToasts(host);
  await afterHeartbeat(root);
  fillUp(filler);
  await addNote(host, 'Bez miejsca', { x: 300, y: 420 });
  const failed = await waitFor(async () => (await toastTexts(host)).find((text) => text.startsWith(WRITE_FAILED)), 'the write error');
  // It names the record's file (or its folder), never the temporary file, and says why in Polish.
  fileNamedBy(failed, root, 'brak miejsca na dysku', { folderToo: true });
  assertFolderSound(root);
  assert.deepEqual(notesInBoardFile(root), ['Przed']);
  rmSync(filler);
  await waitFor(() => notesInBoardFile(root).includes('Bez miejsca'), 'the note written by itself', 120000);
  await waitFor(async () => !(await toastTexts(host)).some((text) => text.startsWith(WRITE_FAILED)), 'the toast to go');
  assertMessagesTold(await toastsSeen(host));
  assert.equal(await closeAndEnd(bed, host), false, 'the window asked at closing');
  assertFolderSound(root);
  assert.equal(existsSync(join(root, '.quovrant.lock')), false);
});
