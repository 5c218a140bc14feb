// The question a new person–place thread asks: record the person's stay at
// the place as a case event?
import { useEffect, useRef } from 'react';
import { boardToScreen } from '../model/boardGeometry';
import type { Board, CardElement, ConnectionElement, Point } from '../model/boardRecords';
import { getOwn } from '../model/recordHelpers';
import { useWorkspace } from '../model/workspaceStore';
import { elementsByIdOf } from '../registry/links/threadEnds';
import { isDialogOpen } from '../ui/keyTargets';
import { createStayEvent } from './applyThreadEffect';
import { threadEndPoint } from './threadEndPoint';
import { closeStayBubble, useThreadPrompt, type StayBubbleRequest } from './threadPromptStore';
import { windowContext } from './windowContext';

export const STAY_QUESTION = 'Byli tam o konkretnej porze?';

interface Ends {
  thread: ConnectionElement;
  from: CardElement;
  to: CardElement;
}

/** The thread and its two end cards, or null when any of them is gone. */
function threadEnds(board: Board | undefined, connectionId: string): Ends | null {
  if (!board) return null;
  const byId = elementsByIdOf(board.elements);
  const thread = byId.get(connectionId);
  if (thread?.kind !== 'connection') return null;
  const from = byId.get(thread.fromId);
  const to = byId.get(thread.toId);
  if (!from || !to || from.kind === 'connection' || to.kind === 'connection') return null;
  return { thread, from, to };
}

function midpoint(board: Board, { thread, from, to }: Ends): Point {
  const context = windowContext(board.caseId);
  const a = threadEndPoint(from, thread.fromItem, context).p;
  const b = threadEndPoint(to, thread.toItem, context).p;
  return { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
}

export function StayBubble({ b }: { b: StayBubbleRequest }) {
  const board = useWorkspace((s) => (s.activeBoardId === b.boardId ? getOwn(s.boards, b.boardId) : undefined));
  const ends = threadEnds(board, b.connectionId);
  const isShown = board !== undefined && ends !== null;
  const root = useRef<HTMLDivElement | null>(null);

  useEffect(() => {
    if (!isShown) closeStayBubble();
  }, [isShown]);

  useEffect(() => {
    if (!isShown) return undefined;
    const onKey = (event: KeyboardEvent): void => {
      if (event.key !== 'Escape' || isDialogOpen()) return;
      event.preventDefault();
      event.stopPropagation();
      closeStayBubble();
    };
    const onPress = (event: MouseEvent): void => {
      if (event.target instanceof Node && root.current?.contains(event.target)) return;
      closeStayBubble();
    };
    window.addEventListener('keydown', onKey, true);
    window.addEventListener('mousedown', onPress, true);
    return () => {
      window.removeEventListener('keydown', onKey, true);
      window.removeEventListener('mousedown', onPress, true);
    };
  }, [isShown]);

  if (!isShown) return null;
  const at = midpoint(board, ends);
  const screen = boardToScreen(at, board.viewport);
  return (
    <div ref={root} className="stay-bubble" role="status" aria-label="Pobyt" style={{ left: screen.x, top: screen.y }}>
      <span>{STAY_QUESTION}</span>
      <div className="stay-bubble-actions">
        <button
          type="button"
          onClick={() => {
            closeStayBubble();
            createStayEvent(b, at);
          }}
        >
          Utwórz wydarzenie
        </button>
        <button type="button" onClick={closeStayBubble}>
          Pomiń
        </button>
      </div>
    </div>
  );
}

/** Shows the bubble of the newest person–place thread; a new one replaces the old. */
export function StayBubbleHost() {
  const bubble = useThreadPrompt((s) => s.bubble);
  return bubble === null ? null : <StayBubble key={bubble.connectionId} b={bubble} />;
}
