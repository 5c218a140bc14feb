// The storage folder renamed away for good while the native program works on
// it: nothing is made where it stood, and the next start asks for it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, renameSync } from 'node:fs';
import { join } from 'node:path';
import { startHost, waitFor } from '../channel/hostSession.mjs';
import { afterHeartbeat, away, closeAndEnd, entriesUnder, goneText, rootGoneBed, startWithNote, toastTexts, workMeanwhile } from './rootGoneSteps.mjs';

const bed = rootGoneBed();

test('the storage folder renamed away for good: nothing is made where it stood, and the next start asks for it', async () => {
  const { host, root } = await startWithNote(bed);
  await afterHeartbeat(root);
  renameSync(root, away(root));
  const before = entriesUnder(join(root, '..'));
  await workMeanwhile(host);
  await waitFor(async () => (await toastTexts(host)).includes(goneText(root)), 'the window to say the folder is gone');
  assert.equal(await closeAndEnd(bed, host, { giveUp: true }), true, 'closing did not ask');
  assert.deepEqual(entriesUnder(join(root, '..')), before, 'something was made while the folder was away');

  const again = await startHost(bed.display.display, { home: host.home });
  bed.hosts.add(again);
  const notice = `Nie znaleziono folderu quovr: ${root}. Wskaż go ponownie albo wybierz inny.`;
  await waitFor(
    () => again.run('return document.querySelector(".desktop-card .desktop-error")?.textContent ?? null;').then((text) => text === notice),
    'the folder picker naming the folder',
  );
  assert.equal(existsSync(root), false, 'the folder was made again');
  assert.deepEqual(entriesUnder(join(root, '..')), before);
  await again.stop({ keepHome: true });
  bed.hosts.delete(again);
});
