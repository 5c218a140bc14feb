// The cards of a board in drawing order.
import { useMemo } from 'react';
import type { Board, CardElement } from '../../model/boardRecords';

const byZ = (a: CardElement, b: CardElement) => a.z - b.z;

/** The cards by z, each kept in board order among equals; recomputed only when the elements change. */
export function useSortedCards(elements: Board['elements']): CardElement[] {
  return useMemo(
    () => elements.filter((element): element is CardElement => element.kind !== 'connection').sort(byZ),
    [elements],
  );
}
