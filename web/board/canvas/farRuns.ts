// The cards of a far-out view in drawing order, cut into runs: the cards
// drawn from their pictures by one shape per run, and between the runs the
// cards that stay mounted in full (selected, edited, under the pointer), so
// that every card keeps its place in the board's z order.
import type { CardElement } from '../../model/boardRecords';

export type FarSegment = { kind: 'pictures'; cards: CardElement[] } | { kind: 'card'; card: CardElement };

export function farRuns(cards: readonly CardElement[], full: ReadonlySet<string>): FarSegment[] {
  const segments: FarSegment[] = [];
  let run: CardElement[] | null = null;
  for (const card of cards) {
    if (full.has(card.id)) {
      run = null;
      segments.push({ kind: 'card', card });
    } else {
      if (run === null) {
        run = [];
        segments.push({ kind: 'pictures', cards: run });
      }
      run.push(card);
    }
  }
  return segments;
}
