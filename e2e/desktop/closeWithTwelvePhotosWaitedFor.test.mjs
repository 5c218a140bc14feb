// Twelve 32 MB photos chosen at once with the board's photo tool, the window
// closed at once, in the native program under Xvfb, and waited for ("Czekaj"
// at the question "Nie zapisano wszystkich zmian", once): all twelve are
// stored with their cards and the window closes by itself once they are,
// without the question answered again. Their import outlasts both the
// close's wait and the one after "Czekaj": smaller photos are stored before
// a question that does not go by itself is asked again. A new start after
// the twelve are stored is shown in closeWithTwelvePhotosGivenUp.
import { test } from 'node:test';
import { photosBed, sideFor, twelveWaitedFor } from './closeWithPhotosSteps.mjs';

const bed = photosBed();

test('twelve 32 MB photos chosen at once, the window closed at once and waited for: all twelve stored with their cards, and the window closes by itself once they are', async () => {
  const asked = await twelveWaitedFor(bed, sideFor(32));
  console.log(`waited for: ${asked ? 'asked' : 'closed without asking'}`);
});
