// What the board canvas hands to every element view, built once per render.
// Pan and zoom replace the board record on every step, so the context holds
// only what changes rarely: the board's id and case, never the board table
// (a board link reads its target through a narrow selector instead), nor
// whether the view is being panned (the cards are hidden behind a picture of
// them then, and a change there would render every card at a pan's start
// and end).
import type Konva from 'konva';
import type { Board, Point } from '../model/boardRecords';
import type { BoardToolId } from '../model/workspaceTypes';
import type { Theme } from '../ui/themes';

type PointerEvent = Konva.KonvaEventObject<MouseEvent>;

/** The selection and drag handlers the canvas gives an element. */
export interface ElementGestureHandlers {
  onMouseDown?: (event: PointerEvent) => void;
  onClick?: (event: PointerEvent) => void;
  onDragStart?: (event: Konva.KonvaEventObject<DragEvent>) => void;
  onDragMove?: (event: Konva.KonvaEventObject<DragEvent>) => void;
  onDragEnd?: (event: Konva.KonvaEventObject<DragEvent>) => void;
}

/** A note shown as a tooltip over the canvas at a board point. */
export interface NoteHover {
  text: string;
  at: Point;
}

/** The threads of the focused element and the elements at their other ends. */
export interface ThreadFocus {
  id: string;
  strings: ReadonlySet<string>;
  others: ReadonlySet<string>;
}

export interface ElementRenderContext {
  theme: Theme;
  /** Only the id and case are read. */
  board: Pick<Board, 'id' | 'caseId'>;
  /** The active tool, `present` while presenting. */
  tool: BoardToolId | 'present';
  presenting: boolean;
  /** The board is drawn as the PNG export will show it. */
  exporting: boolean;
  spaceHeld: boolean;
  editingId: string | null;
  gestures: (id: string) => ElementGestureHandlers;
  connectDown: (id: string, event: PointerEvent) => void;
  /** Press handler for items inside windows; read by the thread layer. */
  itemPress?: (id: string, event: PointerEvent) => boolean;
  onNoteHover: (hover: NoteHover | null) => void;
  stringFocus: ThreadFocus | null;
}
