// The colour and width popovers of the quick-actions bar: swatches of the
// note colours or the thread colours, and the thread widths.
import type { BoardElement, ConnectionElement, NoteElement } from '../../model/boardRecords';
import { Tooltip } from '../../ui/Tooltip';
import { patchBoardElement } from '../elementCommands';
import { noteColorChoices } from '../menus/elementMenuItems';
import { setThreadColor, setThreadWidth, THREAD_COLORS, THREAD_WIDTHS } from '../threadStyleCommands';

export type QuickPopover = 'color' | 'width';

export interface QuickActionsPopoverProps {
  kind: QuickPopover;
  /** The single selected element. */
  el: BoardElement;
  /** Opens above the bar. */
  up: boolean;
}

function Swatch({ color, label, pressed, onClick }: { color: string; label: string; pressed: boolean; onClick: () => void }) {
  return (
    <button
      type="button"
      className="swatch"
      aria-label={label}
      aria-pressed={pressed}
      style={{ background: color }}
      onClick={onClick}
    />
  );
}

function NoteColors({ note }: { note: NoteElement }) {
  return noteColorChoices(note).map((color) => (
    <Swatch
      key={color}
      color={color}
      label={`Kolor ${color}`}
      pressed={color === note.color}
      onClick={() => patchBoardElement(note.id, { color })}
    />
  ));
}

function ThreadColors({ thread }: { thread: ConnectionElement }) {
  const current = thread.color.toLowerCase();
  return THREAD_COLORS.map(({ name, value }) => (
    <Tooltip key={value} label={name}>
      <Swatch
        color={value}
        label={`Kolor ${name}`}
        pressed={current === value}
        onClick={() => setThreadColor(thread.id, value)}
      />
    </Tooltip>
  ));
}

function ThreadWidths({ thread }: { thread: ConnectionElement }) {
  const choices: { label: string; value: number | null }[] = [
    { label: 'Domyślna', value: null },
    ...THREAD_WIDTHS.map(({ name, value }) => ({ label: name, value })),
  ];
  return choices.map(({ label, value }) => (
    <button
      key={label}
      type="button"
      className="qa-width"
      aria-pressed={(thread.width ?? null) === value}
      onClick={() => setThreadWidth(thread.id, value)}
    >
      {label}
    </button>
  ));
}

function popoverBody(kind: QuickPopover, el: BoardElement) {
  if (kind === 'color' && el.kind === 'note') return <NoteColors note={el} />;
  if (kind === 'color' && el.kind === 'connection') return <ThreadColors thread={el} />;
  if (kind === 'width' && el.kind === 'connection') return <ThreadWidths thread={el} />;
  return null;
}

export function QuickActionsPopover({ kind, el, up }: QuickActionsPopoverProps) {
  const body = popoverBody(kind, el);
  if (body === null) return null;
  return (
    <div className={up ? 'qa-popover up' : 'qa-popover'} role="group" aria-label={kind === 'color' ? 'Kolor' : 'Grubość nitki'}>
      {body}
    </div>
  );
}
