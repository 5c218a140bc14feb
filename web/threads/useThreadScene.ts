// What the board canvas needs to draw the threads of a board: the placed
// elements by id, the threads split into the passes under and over the
// cards, and the thread focus of the hovered or selected element.
import { useMemo } from 'react';
import type { BoardElement, CardElement, ConnectionElement } from '../model/boardRecords';
import { useHoveredElement } from '../cards/hoverHighlight';
import type { PlacedById } from './threadCovers';
import { threadFocus, type ThreadFocus } from './threadFocus';
import { splitThreadsByLayer } from './threadLayers';

export interface ThreadScene {
  placedById: PlacedById;
  /** Threads by ascending z. */
  below: ConnectionElement[];
  above: ConnectionElement[];
  stringFocus: ThreadFocus | null;
}

interface ThreadSceneInput {
  elements: readonly BoardElement[];
  /** The canvas's selection; pass none in PNG export mode. */
  selection: readonly string[];
  exporting: boolean;
  presenting: boolean;
}

const byZ = <T extends { z: number }>(a: T, b: T): number => a.z - b.z;

export function useThreadScene({ elements, selection, exporting, presenting }: ThreadSceneInput): ThreadScene {
  const hovered = useHoveredElement();
  const { placedById, threads } = useMemo(() => {
    const placed = new Map<string, CardElement>();
    const list: ConnectionElement[] = [];
    for (const element of elements) {
      if (element.kind === 'connection') list.push(element);
      else placed.set(element.id, element);
    }
    list.sort(byZ);
    return { placedById: placed as PlacedById, threads: list };
  }, [elements]);
  const { below, above } = useMemo(() => splitThreadsByLayer(threads, new Set(selection)), [threads, selection]);
  const selectedId = selection.length === 1 ? selection[0] : null;
  let focusId: string | null = null;
  if (!exporting) {
    if (!presenting && hovered !== null && placedById.has(hovered)) focusId = hovered;
    else if (selectedId !== null && placedById.has(selectedId)) focusId = selectedId;
  }
  const stringFocus = useMemo(() => threadFocus(focusId, threads), [focusId, threads]);
  return { placedById, below, above, stringFocus };
}
