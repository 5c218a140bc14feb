// The window closed just after a larger photo (4 MB) was chosen in a
// person's form, at once or a moment later, in the native program under
// Xvfb: closing waits for the photo, which the person keeps, stored byte for
// byte, and a new start shows it. Far larger photos hold the page while they
// are read, so that the close is handled only once they are stored and would
// not show a close that does not wait.
import { test } from 'node:test';
import { CLOSE_AFTER_MS, closedWhen, personPhotoThenClosed, photosBed, sideFor } from './closeWithPhotosSteps.mjs';

const bed = photosBed();

for (const wait of CLOSE_AFTER_MS) {
  test(`a person's 4 MB photo chosen in her form, the window closed ${closedWhen(wait)}: she keeps it, stored byte for byte, and shows it after a new start`, async () => {
    const asked = await personPhotoThenClosed(bed, { name: 'portret-duzy.png', side: sideFor(4), wait });
    console.log(`4 MB, closed ${closedWhen(wait)}: ${asked ? 'asked first' : 'closed without asking'}`);
  });
}
