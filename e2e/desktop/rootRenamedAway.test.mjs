// The storage folder renamed away while the native program works on it, and
// back: the window says so, "Spróbuj ponownie" clicked while it is still away
// shows the message again and it stays through a new change, nothing is made
// meanwhile, and every change is written once the folder is back.
import { test } from 'node:test';
import { renameSync } from 'node:fs';
import { join } from 'node:path';
import { recordToasts, toastsSeen } from './nativeCase.mjs';
import { assertMessagesTold, assertShownWhileRefused, away, awayAndBack, dotMark, goneText, recordDot, retryWhileRefused, rootGoneBed, workMeanwhile } from './rootGoneSteps.mjs';

const bed = rootGoneBed();
const AFTER_RETRY = ['Po ponowieniu'];

test('the storage folder renamed away during work and back: said, said again after "Spróbuj ponownie" while it is away, nothing made meanwhile, every change written once it is back', async () => {
  let seen;
  await awayAndBack(bed, {
    name: 'root-renamed',
    leave: (root) => renameSync(root, away(root)),
    back: (root) => renameSync(away(root), root),
    // The granted folder that held it: nothing appears there, in the folder's place or in the folder itself.
    watched: (root) => join(root, '..'),
    madeAway: AFTER_RETRY,
    async whileAway(host, root) {
      await recordToasts(host);
      await recordDot(host);
      await retryWhileRefused(host, goneText(root));
      const mark = await dotMark(host);
      await workMeanwhile(host, AFTER_RETRY);
      await assertShownWhileRefused(host, goneText(root), mark);
      seen = await toastsSeen(host);
    },
  });
  assertMessagesTold(seen);
});
