// The cards and threads near the view that the canvas mounts in this render:
// when many enter at once, those nearest the view's centre come first and
// the rest follow over the next frames (staggerMount), never while a pan or
// zoom runs (`isHeld`).
import { useCallback } from 'react';
import type { BoardRect } from '../../model/boardGeometry';
import type { CardElement, ConnectionElement } from '../../model/boardRecords';
import type { PlacedById } from '../../threads/threadCovers';
import { useStaggeredMount } from './useStaggeredMount';

interface Elements {
  cards: readonly CardElement[];
  below: readonly ConnectionElement[];
  above: readonly ConnectionElement[];
}

const centreOf = (card: CardElement) => ({ x: card.x + card.width / 2, y: card.y + card.height / 2 });

export function useMountedElements(
  shown: Elements,
  placedById: PlacedById,
  near: BoardRect,
  keep: ReadonlySet<string>,
  isHeld: () => boolean,
): { cards: CardElement[]; below: ConnectionElement[]; above: ConnectionElement[] } {
  const cx = near.x + near.width / 2;
  const cy = near.y + near.height / 2;
  const cardDistance = useCallback(
    (card: CardElement) => {
      const centre = centreOf(card);
      return Math.hypot(centre.x - cx, centre.y - cy);
    },
    [cx, cy],
  );
  const threadDistance = useCallback(
    (thread: ConnectionElement) => {
      const from = placedById.get(thread.fromId);
      const to = placedById.get(thread.toId);
      if (!from || !to) return 0;
      const a = centreOf(from);
      const b = centreOf(to);
      return Math.hypot((a.x + b.x) / 2 - cx, (a.y + b.y) / 2 - cy);
    },
    [placedById, cx, cy],
  );
  return {
    cards: useStaggeredMount(shown.cards, keep, cardDistance, isHeld),
    below: useStaggeredMount(shown.below, keep, threadDistance, isHeld),
    above: useStaggeredMount(shown.above, keep, threadDistance, isHeld),
  };
}
