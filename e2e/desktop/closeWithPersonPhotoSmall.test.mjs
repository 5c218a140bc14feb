// The window closed just after a small photo (0.5 MB) was chosen in a
// person's form, at once or a moment later, in the native program under
// Xvfb: closing waits for the photo, which the person keeps, stored byte for
// byte, and a new start shows it. A small photo is stored within a moment,
// so only a close that does not wait for it loses it.
import { test } from 'node:test';
import { CLOSE_AFTER_MS, closedWhen, personPhotoThenClosed, photosBed, sideFor } from './closeWithPhotosSteps.mjs';

const bed = photosBed();

for (const wait of CLOSE_AFTER_MS) {
  test(`a person's 0.5 MB photo chosen in her form, the window closed ${closedWhen(wait)}: she keeps it, stored byte for byte, and shows it after a new start`, async () => {
    const asked = await personPhotoThenClosed(bed, { name: 'portret-maly.png', side: sideFor(0.5), wait });
    console.log(`0.5 MB, closed ${closedWhen(wait)}: ${asked ? 'asked first' : 'closed without asking'}`);
  });
}
