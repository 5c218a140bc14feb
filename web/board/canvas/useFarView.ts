// The far-out view of the board canvas: below the far-out scale (and never
// while the board is drawn for a PNG export) the cards are drawn from their
// pictures, except those that must look or act as in full: the selected
// and edited ones (kept by the canvas), the one under the pointer, and
// those the focus highlight or a hovered thread makes glow. The focus
// highlight's dimming is given to the pictures as their opacity. Threads
// are treated alike: the one under the pointer and those the focus
// highlight or a hovered card lights are mounted whole, and the dimming of
// the others is their opacity.
import type Konva from 'konva';
import { useCallback, useEffect, useMemo, type RefObject } from 'react';
import { flushSync } from 'react-dom';
import { useStore } from 'zustand';
import type { ThreadFocus } from '../../cards/elementContext';
import { elementFocusKey } from '../../cards/elementPoints';
import type { CardElement } from '../../model/boardRecords';
import { focusHighlightOf, focusHighlightStore } from '../../registry/links/focusHighlight';
import { topElementAt } from '../../threads/hitTest';
import { RESTING_THREADS_NAME, type RestingThreadLookup } from '../../threads/restingThreadAt';
import { setFarHovered, useFarHovered } from './farHover';
import { isFarScale } from './farScale';

/** Windows are never dimmed by the focus highlight. */
const UNDIMMED_KINDS = new Set<CardElement['kind']>(['mapWindow', 'timelineWindow']);
const NOTHING: ReadonlySet<string> = new Set();

interface FarViewInput {
  scale: number;
  exporting: boolean;
  boardId: string;
  stringFocus: ThreadFocus | null;
  /** The cards near the view; read when the pointer moves. */
  shown: RefObject<readonly CardElement[]>;
  elementsLayer: RefObject<Konva.Layer | null>;
  isViewMoving: () => boolean;
}

export interface FarView {
  far: boolean;
  /** Cards to mount in full besides the selected and edited ones. */
  full: ReadonlySet<string>;
  isDimmed: (card: CardElement) => boolean;
  /** A thread the focus highlight or the thread focus lights: it must be mounted whole. */
  isThreadLit: (id: string) => boolean;
  isThreadDimmed: (id: string) => boolean;
  onPointerMove: (event: Konva.KonvaEventObject<MouseEvent>) => void;
  onPointerLeave: () => void;
  /** A press on a card's picture, or a thread drawn at rest, before the one under the pointer was mounted. */
  onPress: (id: string, event: Konva.KonvaEventObject<MouseEvent>) => void;
}

/** The ids of this board's cards among the endpoint keys the focus highlight relates. */
function relatedCards(related: ReadonlySet<string>, boardId: string): string[] {
  const ids: string[] = [];
  for (const key of related) {
    const [type, docId, itemId] = JSON.parse(key) as [string, string, string];
    if (type === 'boardElement' && docId === boardId) ids.push(itemId);
  }
  return ids;
}

/** The thread under the pointer when the node hit there is a thread, mounted or drawn at rest. */
function farThreadUnder(target: Konva.Node, stage: Konva.Stage): string | null {
  if (target.hasName('board-connection')) return target.id();
  if (!target.hasName(RESTING_THREADS_NAME)) return null;
  const pointer = stage.getPointerPosition();
  const lookup = target.getAttr('threadAt') as RestingThreadLookup | undefined;
  return pointer && lookup ? lookup(pointer) : null;
}

export function useFarView(input: FarViewInput): FarView {
  const { scale, exporting, boardId, stringFocus, shown, elementsLayer, isViewMoving } = input;
  const far = isFarScale(scale) && !exporting;
  const hovered = useFarHovered();
  const focus = useStore(focusHighlightStore);

  useEffect(() => {
    if (!far) setFarHovered(null);
  }, [far, boardId]);
  useEffect(() => () => setFarHovered(null), []);

  const full = useMemo(() => {
    if (!far) return NOTHING;
    const ids = new Set<string>(stringFocus?.others ?? []);
    if (hovered !== null) ids.add(hovered);
    if (focus.focusKey !== null && focus.dims) for (const id of relatedCards(focus.related, boardId)) ids.add(id);
    return ids;
  }, [far, hovered, stringFocus, focus, boardId]);

  const isDimmed = useCallback(
    (card: CardElement) =>
      !UNDIMMED_KINDS.has(card.kind) && focusHighlightOf(focus, elementFocusKey(boardId, card.id)) === 'dim',
    [focus, boardId],
  );

  // Without a dimming focus no thread is lit or dimmed by it: no key need be made for each of them.
  const linkFocusOf = useCallback(
    (id: string) => (focus.focusKey === null || !focus.dims ? 'none' : focusHighlightOf(focus, elementFocusKey(boardId, id))),
    [focus, boardId],
  );
  const isThreadLit = useCallback(
    (id: string) => {
      const link = linkFocusOf(id);
      return link === 'related' || link === 'focus' || (link === 'none' && stringFocus?.strings.has(id) === true);
    },
    [linkFocusOf, stringFocus],
  );
  const isThreadDimmed = useCallback(
    (id: string) => {
      const link = linkFocusOf(id);
      return link === 'dim' || (link === 'none' && stringFocus !== null && !stringFocus.strings.has(id));
    },
    [linkFocusOf, stringFocus],
  );

  const onPointerMove = useCallback(
    (event: Konva.KonvaEventObject<MouseEvent>) => {
      if (isViewMoving()) return;
      const stage = event.target.getStage();
      const point = stage?.getRelativePointerPosition();
      if (!stage || !point) return;
      setFarHovered(farThreadUnder(event.target, stage) ?? topElementAt(shown.current ?? [], point)?.id ?? null);
    },
    [shown, isViewMoving],
  );
  const onPointerLeave = useCallback(() => setFarHovered(null), []);

  const onPress = useCallback(
    (id: string, event: Konva.KonvaEventObject<MouseEvent>) => {
      // The middle button pans and the right one opens the menu of the card under the pointer by itself.
      if (event.evt.button !== 0) return;
      // The card is mounted now and the press handed to it, as if it had landed there.
      event.cancelBubble = true;
      flushSync(() => setFarHovered(id));
      const node = elementsLayer.current?.findOne(
        (candidate: Konva.Node) =>
          candidate.id() === id && (candidate.hasName('board-element') || candidate.hasName('board-connection')),
      );
      node?.fire('mousedown', { evt: event.evt }, true);
    },
    [elementsLayer],
  );

  return { far, full, isDimmed, isThreadLit, isThreadDimmed, onPointerMove, onPointerLeave, onPress };
}
