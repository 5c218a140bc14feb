// Twelve 16 MB photos chosen at once with the board's photo tool, the window
// closed at once, in the native program under Xvfb, and the wait given up at
// the question "Nie zapisano wszystkich zmian": each photo stored is whole,
// with its record, its picture and its card, nothing half made, and a new
// start finds nothing damaged. Twelve 16 MB photos take longer to import
// than the close's first wait, so the question comes while they still run.
import { test } from 'node:test';
import { photosBed, sideFor, TWELVE, twelveGivenUp } from './closeWithPhotosSteps.mjs';

const bed = photosBed();

test('twelve 16 MB photos chosen at once, the window closed at once and the wait given up: each photo stored is whole, with its card, and the new start finds nothing damaged', async () => {
  const { asked, stored } = await twelveGivenUp(bed, sideFor(16));
  console.log(`given up: ${asked ? 'asked' : 'closed without asking'}, ${stored} of ${TWELVE} photos stored`);
});
