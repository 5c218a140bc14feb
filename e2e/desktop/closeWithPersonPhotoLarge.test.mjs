// The window closed just after a large photo (32 MB) was chosen in a
// person's form, at once or a moment later, in the native program under
// Xvfb: its import outlasts the close's first wait, and closing goes on
// waiting for it (the question "Nie zapisano wszystkich zmian" answered
// "Czekaj", should it come); the person keeps the photo, stored byte for
// byte, and a new start shows it.
import { test } from 'node:test';
import { CLOSE_AFTER_MS, closedWhen, personPhotoThenClosed, photosBed, sideFor } from './closeWithPhotosSteps.mjs';

const bed = photosBed();

for (const wait of CLOSE_AFTER_MS) {
  test(`a person's 32 MB photo chosen in her form, the window closed ${closedWhen(wait)}: she keeps it, stored byte for byte, and shows it after a new start`, async () => {
    const asked = await personPhotoThenClosed(bed, { name: 'portret-duzy.png', side: sideFor(32), wait });
    console.log(`32 MB, closed ${closedWhen(wait)}: ${asked ? 'asked first' : 'closed without asking'}`);
  });
}
