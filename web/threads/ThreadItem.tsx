// One thread in one drawing pass: its end points, the pins it reports to its
// end cards, the holes its line skips and the window content it is clipped to.
import type Konva from 'konva';
import { memo, useEffect, useMemo } from 'react';
import { useStore } from 'zustand';
import { localToWorld } from '../model/boardGeometry';
import { cardOutlinesWorld } from '../cards/cardOutlines';
import type { ElementRenderContext } from '../cards/elementContext';
import { elementFocusKey } from '../cards/elementPoints';
import { noteHeightStore, type TuckedNoteGeometry } from '../cards/noteHeightStore';
import { hasPersonNotes } from '../cards/personNotes';
import type { CardElement, ConnectionElement, Point } from '../model/boardRecords';
import { workspaceStore } from '../model/workspaceStore';
import { useFocusHighlight } from '../registry/links/focusHighlight';
import { placeIdOfItem } from '../registry/links/resolveEndpoint';
import { personsStore } from '../registry/personsStore';
import { useAccentColor } from '../ui/useAccentColor';
import { elementCentre } from './anchors';
import { registerAnchorPins, type AnchorPin } from './anchorPinStore';
import { tuckedNoteOutline } from './hangingNote';
import { windowContentRect } from '../cards/windowFrames';
import { crossedCards, windowCovers, type PlacedById } from './threadCovers';
import { threadEndPoint } from './threadEndPoint';
import { threadLayerOf } from './threadLayers';
import { ThreadView, type ThreadPart } from './ThreadView';
import { useWindowContext } from './useWindowContext';

export interface ThreadItemProps {
  el: ConnectionElement;
  from: CardElement;
  to: CardElement;
  placed: PlacedById;
  ctx: ElementRenderContext;
  selected: boolean;
  part: ThreadPart;
}

const isWindow = (element: CardElement): boolean => element.kind === 'mapWindow' || element.kind === 'timelineWindow';

const noteOf = (id: string) => (state: Readonly<Record<string, TuckedNoteGeometry>>) =>
  Object.prototype.hasOwnProperty.call(state, id) ? state[id] : undefined;

/** The outlines a card covers, with its hanging note when it has one. */
function coverOf(element: CardElement, ctx: ElementRenderContext, note: TuckedNoteGeometry | undefined): Point[][] {
  const outlines = cardOutlinesWorld(element, ctx.theme);
  return note === undefined ? outlines : [...outlines, tuckedNoteOutline(element, note)];
}

/** Which person cards among these show notes: their outlines depend on it. */
function personNotesKey(cards: readonly CardElement[]) {
  return (state: { persons: Parameters<typeof hasPersonNotes>[0] }): string =>
    cards.map((card) => (card.kind === 'person' && hasPersonNotes(state.persons, card.personId) ? '1' : '0')).join('');
}

const NO_CARDS: readonly CardElement[] = [];

export const ThreadItem = memo(function ThreadItem({ el, from, to, placed, ctx, selected, part }: ThreadItemProps) {
  const { theme, board, tool, exporting, stringFocus } = ctx;
  const accent = useAccentColor();
  const linkFocus = useFocusHighlight(elementFocusKey(board.id, el.id));
  const fromItem = isWindow(from) ? el.fromItem : undefined;
  const toItem = isWindow(to) ? el.toItem : undefined;
  const hasPin = [fromItem, toItem].some((item) => item !== undefined && placeIdOfItem(item) !== null);
  const context = useWindowContext(board.caseId, fromItem !== undefined || toItem !== undefined, hasPin);
  const fromNote = useStore(noteHeightStore, noteOf(from.id));
  const toNote = useStore(noteHeightStore, noteOf(to.id));

  // Link focus wins; otherwise the thread focus dims the threads it does not hold.
  let focus = linkFocus;
  let emphasis = false;
  if (linkFocus === 'none' && stringFocus !== null) {
    if (stringFocus.strings.has(el.id)) emphasis = true;
    else focus = 'dim';
  }

  // Item ends first; a plain end then looks toward the other end's item point, or the other card's centre.
  const fromItemEnd = fromItem === undefined ? null : threadEndPoint(from, fromItem, context);
  const toItemEnd = toItem === undefined ? null : threadEndPoint(to, toItem, context);
  const fromEnd = fromItemEnd ?? threadEndPoint(from, undefined, context, toItemEnd?.p ?? elementCentre(to), fromNote);
  const toEnd = toItemEnd ?? threadEndPoint(to, undefined, context, fromItemEnd?.p ?? elementCentre(from), toNote);
  const dashed = fromEnd.missing || toEnd.missing;

  // Attachment pins on cards with anchors or a hanging note; the decor pass reports none.
  const reportsPins = part !== 'decor';
  const pins: AnchorPin[] = [];
  if (reportsPins) {
    if (fromItem === undefined && ((from.anchors?.length ?? 0) > 0 || fromNote !== undefined)) pins.push({ elId: from.id, p: fromEnd.p });
    if (toItem === undefined && ((to.anchors?.length ?? 0) > 0 || toNote !== undefined)) pins.push({ elId: to.id, p: toEnd.p });
  }
  const pinsKey = pins.map((pin) => `${pin.elId}:${pin.p.x}:${pin.p.y}`).join('|');
  useEffect(() => {
    if (reportsPins) registerAnchorPins(el.id, pins);
    // The pins are rebuilt each render; their key says when they changed.
  // eslint-disable-next-line react-hooks/exhaustive-deps -- the pins are rebuilt each render; their key says when they changed
  }, [el.id, reportsPins, pinsKey]);
  useEffect(() => (reportsPins ? () => registerAnchorPins(el.id, []) : undefined), [el.id, reportsPins]);

  const mode = part !== 'all' || selected ? 'plain' : threadLayerOf(el);
  const crossed = mode === 'translucent' ? (crossedCards(el, from, to, placed) ?? NO_CARDS) : NO_CARDS;
  const endCards = mode === 'auto' ? [from, to] : NO_CARDS;
  const notesKey = useStore(personsStore, personNotesKey(mode === 'translucent' ? crossed : endCards));
  const noteHeights = useStore(noteHeightStore, (state) => (mode === 'translucent' ? state : null));
  const holes = useMemo(() => {
    if (mode === 'auto') return [...coverOf(from, ctx, fromNote), ...coverOf(to, ctx, toNote)];
    if (mode === 'translucent') return crossed.flatMap((card) => coverOf(card, ctx, noteHeights?.[card.id]));
    return undefined;
  // eslint-disable-next-line react-hooks/exhaustive-deps -- the theme and the notes' key say when the covers change; the context object is new each render
  }, [mode, from, to, fromNote, toNote, crossed, noteHeights, ctx.theme, notesKey]);

  const hasClip = part === 'decor' || (part === 'all' && mode === 'auto');
  const clip = useMemo(() => {
    if (!hasClip) return undefined;
    const polygons: Point[][] = [];
    for (const [element, item] of [
      [from, fromItem],
      [to, toItem],
    ] as const) {
      if (item === undefined) continue;
      const r = windowContentRect(element, context.theme);
      polygons.push(
        [
          { x: r.x, y: r.y },
          { x: r.x + r.width, y: r.y },
          { x: r.x + r.width, y: r.y + r.height },
          { x: r.x, y: r.y + r.height },
        ].map((p) => localToWorld(element, p)),
      );
    }
    return polygons.length === 0 ? undefined : polygons;
  }, [hasClip, from, to, fromItem, toItem, context.theme]);
  const clipHoles = clip !== undefined && part !== 'line' ? windowCovers(el, from, to, placed) : undefined;

  const isSelectTool = tool === 'select';
  const { itemPress } = ctx;
  const onSelect = isSelectTool ? () => workspaceStore.getState().setSelection([el.id]) : undefined;
  const onPress =
    isSelectTool && itemPress ? (event: Konva.KonvaEventObject<MouseEvent>) => itemPress(el.id, event) : undefined;

  return (
    <ThreadView
      el={el}
      from={fromEnd.p}
      to={toEnd.p}
      dashed={dashed}
      theme={theme}
      selected={selected}
      onSelect={onSelect}
      onPress={onPress}
      onNoteHover={exporting ? undefined : ctx.onNoteHover}
      focus={focus}
      accent={accent}
      part={part}
      clip={clip}
      clipHoles={clipHoles}
      holes={holes}
      faint={mode === 'translucent'}
      emphasis={emphasis}
    />
  );
});
