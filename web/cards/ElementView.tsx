// The one view through which the board canvas draws every element but
// threads: its hanging note, its group with the kind's renderer, the focus
// glows and the hidden-note badge, its mention chips and its note slip.
import type Konva from 'konva';
import { memo, useEffect, useRef, type ReactElement } from 'react';
import { Group, Line, Rect } from 'react-konva';
import { caseBoard } from '../model/boardTree';
import type { CardElement } from '../model/boardRecords';
import { useWorkspace } from '../model/workspaceStore';
import { FOCUS_DIM_OPACITY, useFocusHighlight } from '../registry/links/focusHighlight';
import { useAccentColor } from '../ui/useAccentColor';
import { hoverElement, unhoverElement } from './hoverHighlight';
import { cardOutlines } from './cardOutlines';
import type { ElementRenderContext, NoteHover } from './elementContext';
import { ElementBody } from './ElementBody';
import { badgePoint, elementFocusKey } from './elementPoints';
import { MentionChips } from './MentionChips';
import { useHasMentionChips } from './useHasMentionChips';
import { NoteBadge } from './NoteBadge';
import { NoteTag } from './NoteTag';
import { openElement } from './openElement';
import { personCardHeight } from './personCardGeometry';
import { usePersonHasNotes } from './personNotes';
import { TuckedNote } from './TuckedNote';
import { shadow } from './cardLooks';

/** The outline of a card related to the focused one. */
const glow = (accent: string) => ({ stroke: accent, strokeWidth: 3, ...shadow(accent, 14, 0, 0, 0.9), listening: false });

/** Kinds that show their mentions in their own body, not as chips. */
const NO_CHIP_KINDS = new Set<CardElement['kind']>(['person', 'placeCard', 'eventCard', 'chronicleCard']);
/** Windows are never dimmed by the focus highlight. */
const UNDIMMED_KINDS = new Set<CardElement['kind']>(['mapWindow', 'timelineWindow']);

const CHIP_ROW_HEIGHT = 24;
const CHIP_ROW_HANGING = 28;

type ClickEvent = Konva.KonvaEventObject<MouseEvent | TouchEvent>;

/**
 * Presentation clicks: a left click or a tap shows the element's note at the
 * point, or hides the tooltip when the element has no note.
 */
export function noteClickHandlers(
  el: Pick<CardElement, 'note'>,
  point: NoteHover['at'],
  onNoteHover: (hover: NoteHover | null) => void,
) {
  const show = (event: ClickEvent): void => {
    if ('button' in event.evt && event.evt.button !== 0) return;
    const text = (el.note ?? '').trim();
    onNoteHover(text !== '' ? { text: el.note ?? '', at: point } : null);
  };
  return { onClick: show, onTap: show };
}

/** The trimmed description of the sub-board a folder card opens, or an empty text. */
function useLinkDescription(el: CardElement, caseId: string): string {
  const boardId = el.kind === 'boardLink' ? el.boardId : null;
  return useWorkspace((s) => (boardId === null ? '' : (caseBoard(s.boards, boardId, caseId)?.description ?? '').trim()));
}

interface ElementViewProps {
  el: CardElement;
  ctx: ElementRenderContext;
}

export const ElementView = memo(function ElementView({ el, ctx }: ElementViewProps) {
  const { theme, board, exporting, presenting } = ctx;
  const focus = useFocusHighlight(elementFocusKey(board.id, el.id));
  const accent = useAccentColor();
  const hasNotes = usePersonHasNotes(el.kind === 'person' ? el.personId : null);
  const chips = useHasMentionChips(el, !exporting && !NO_CHIP_KINDS.has(el.kind));
  const linkDescription = useLinkDescription(el, board.caseId);

  const note = el.note ?? '';
  const hasNote = note.trim() !== '';
  const hanging = theme.board.kind === 'cork' && hasNote && el.showNote !== false;
  const opacity = focus === 'dim' && !UNDIMMED_KINDS.has(el.kind) ? FOCUS_DIM_OPACITY : 1;

  // A link-description tooltip this view showed is hidden when the view goes
  // or the description becomes empty.
  const showsDescription = useRef(false);
  const { onNoteHover } = ctx;
  useEffect(() => {
    if (linkDescription === '' && showsDescription.current) {
      showsDescription.current = false;
      onNoteHover(null);
    }
  }, [linkDescription, onNoteHover]);
  useEffect(
    () => () => {
      if (showsDescription.current) onNoteHover(null);
    },
    [onNoteHover],
  );

  const draggable = !exporting && !presenting && ctx.tool !== 'connection' && !ctx.spaceHeld;
  let pointer: object;
  if (presenting) pointer = noteClickHandlers(el, badgePoint(el), onNoteHover);
  else if (ctx.tool === 'connection') {
    pointer = {
      onMouseDown: (event: Konva.KonvaEventObject<MouseEvent>) => {
        if (event.evt.button === 0 && !ctx.spaceHeld) ctx.connectDown(el.id, event);
      },
    };
  } else pointer = ctx.gestures(el.id);

  const onMouseEnter = (): void => {
    if (!exporting && !presenting) hoverElement(el.id);
    if (linkDescription !== '' && !exporting) {
      showsDescription.current = true;
      onNoteHover({ text: linkDescription, at: badgePoint(el) });
    }
  };
  const onMouseLeave = (): void => {
    unhoverElement(el.id);
    if (showsDescription.current) {
      showsDescription.current = false;
      onNoteHover(null);
    }
  };
  const onDoubleClick = (): void => openElement(el, board.caseId, presenting);

  let glows: ReactElement | ReactElement[] | null = null;
  if (focus === 'related') {
    glows = (
      <Rect
        name="focus-glow"
        width={el.width}
        height={el.height}
        {...glow(accent)}
      />
    );
  } else if (ctx.stringFocus?.others.has(el.id)) {
    glows = cardOutlines(el, theme).map((polygon, index) => (
      <Line
        key={index}
        name="string-focus-glow"
        points={polygon.flatMap((point) => [point.x, point.y])}
        closed
        {...glow(accent)}
      />
    ));
  }

  const frame = { x: el.x, y: el.y, rotation: el.rotation, opacity };
  const cardHeight = el.kind === 'person' ? personCardHeight(el, hasNotes) : el.height;
  return (
    <>
      {hanging && (
        <TuckedNote
          el={el}
          text={note}
          theme={theme}
          top={cardHeight + (chips ? CHIP_ROW_HANGING : 0)}
          opacity={opacity}
          fontId={el.textFont}
        />
      )}
      <Group
        id={el.id}
        name="board-element"
        {...frame}
        width={el.width}
        height={el.height}
        draggable={draggable}
        {...pointer}
        onMouseEnter={onMouseEnter}
        onMouseLeave={onMouseLeave}
        onDblClick={onDoubleClick}
        onDblTap={onDoubleClick}
      >
        <ElementBody el={el} theme={theme} boardId={board.id} caseId={board.caseId} editing={ctx.editingId === el.id} />
        {glows}
        {hasNote && el.showNote === false && !exporting && (
          <NoteBadge text={note} x={el.width - 24} y={4} worldAt={() => badgePoint(el)} onHover={onNoteHover} />
        )}
      </Group>
      {chips && (
        <Group name="mention-layer" {...frame}>
          <MentionChips refs={el} y={el.height + 4} accent={accent} />
        </Group>
      )}
      {hasNote && el.showNote !== false && !hanging && (
        <Group name="note-layer" {...frame}>
          <NoteTag
            id={el.id}
            text={note}
            x={0}
            y={el.height + 4 + (chips ? CHIP_ROW_HEIGHT : 0)}
            width={el.width}
            theme={theme}
            scale={el.fontScale ?? 1}
            fontId={el.textFont}
          />
        </Group>
      )}
    </>
  );
});

/** The element's view, keyed by its id so a re-render keeps each element's view and state. */
export function renderElement(el: CardElement, ctx: ElementRenderContext): ReactElement {
  return <ElementView key={el.id} el={el} ctx={ctx} />;
}
