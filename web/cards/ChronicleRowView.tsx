// One row of a chronicle card: when, where, who and what, with the pointer
// actions of a row; and the row that adds an event.
import type Konva from 'konva';
import { memo } from 'react';
import { Group, Line, Rect, Text } from 'react-konva';
import type { Place } from '../model/registryRecords';
import { workspaceStore } from '../model/workspaceStore';
import { getOwn, personDisplayName } from '../model/recordHelpers';
import { createEventAndOpen } from '../registry/createEventAndOpen';
import { usePersons } from '../registry/personsStore';
import { placeDisplayName, placeIcon } from '../model/placeVocabulary';
import { usePlaces } from '../registry/placesStore';
import type { ChronicleCardLayout, ChronicleColumn } from '../timelines/chronicleCardLayout';
import { chronicleDescNodeId, openChronicleDescEditor } from '../timelines/chronicleEdit';
import { getHoveredChronicleRow, setHoveredChronicleRow, toggleChronicleRow } from '../timelines/chronicleRowSelection';
import type { ChronicleRow } from '../timelines/chronicleRows';
import { eventDisplayTitle } from '../registry/eventDisplayTitle';
import { formatWhen } from '../registry/formatWhen';
import { openAddToTimelineMenu } from '../timelines/addToTimelineMenus';
import { joinWithMore } from '../timelines/joinWithMore';
import { openChronicleRow } from './openChronicleRow';
import { wrapText } from './textMetrics';

export interface ChronicleColors {
  ink: string;
  muted: string;
  grid: string;
  zebra: string;
  /** The fill of the add-to-timeline button. */
  button: string;
}

type PointerEvent = Konva.KonvaEventObject<MouseEvent>;

/** A left press with the select tool: the row's own, never the card's. */
function claims(event: PointerEvent): boolean {
  if (event.evt.button !== 0 || workspaceStore.getState().tool !== 'select') return false;
  event.cancelBubble = true;
  return true;
}

const SELECTED_FILL = 'rgba(47,111,181,0.22)';
const ADD_FILL = '#2f6fb5';

interface CellProps {
  column: ChronicleColumn;
  layout: ChronicleCardLayout;
  family: string;
  fill: string;
  text: string;
  name: string;
}

function Cell({ column, layout, family, fill, text, name }: CellProps) {
  const width = Math.max(0, column.width - 6);
  return (
    <Text
      name={name}
      x={column.x + 3}
      y={4}
      width={width}
      height={3 * layout.lineH}
      text={wrapText(text, width, family, layout.size)}
      fontFamily={family}
      fontSize={layout.size}
      lineHeight={1.2}
      fill={fill}
      wrap="word"
      ellipsis
      listening={false}
    />
  );
}

interface RowProps {
  elId: string;
  row: ChronicleRow;
  /** The absolute row number: zebra stripes follow it, not the scroll. */
  n: number;
  y: number;
  width: number;
  layout: ChronicleCardLayout;
  family: string;
  colors: ChronicleColors;
  selected: boolean;
  boardId: string;
  /** The row is under the pointer. */
  hovered: boolean;
  /** The pointer entered (true) or left (false) the row of this key. */
  onHover(key: string, isOver: boolean): void;
  /** The case whose timelines an event row's button offers; null shows no button (export, no case). */
  timelineCaseId: string | null;
}

function placeLine(placeId: string | null): (s: { places: Readonly<Record<string, Place>> }) => string {
  return (s) => {
    const place = getOwn(s.places, placeId);
    return place !== undefined ? `${placeIcon(place)} ${placeDisplayName(place)}` : '';
  };
}

export const ChronicleRowView = memo(function ChronicleRowView(props: RowProps) {
  const { elId, row, n, y, width: W, layout, family, colors, selected, boardId, hovered, onHover, timelineCaseId } = props;
  const where = usePlaces(placeLine(row.placeId));
  const persons = usePersons((s) => s.persons);
  const who = joinWithMore(row.personIds.flatMap((id) => {
    const person = getOwn(persons, id);
    return person !== undefined ? [personDisplayName(person)] : [];
  }));
  const title = `${row.kind === 'timeline' ? '⏱ ' : ''}${eventDisplayTitle(row)}`;
  const descWidth = Math.max(0, layout.desc.width - 6);
  const background = selected ? SELECTED_FILL : n % 2 === 1 ? colors.zebra : 'rgba(0,0,0,0)';

  const onClick = (event: PointerEvent): void => {
    if (!claims(event)) return;
    toggleChronicleRow(elId, row.key, event.evt.ctrlKey || event.evt.metaKey || event.evt.shiftKey);
  };
  const onDblClick = (event: PointerEvent): void => {
    if (claims(event)) openChronicleRow(row, boardId);
  };
  const onDescDblClick = (event: PointerEvent): void => {
    if (row.eventId === undefined || !claims(event)) return;
    openChronicleDescEditor(elId, row.key, row.eventId, row.description, layout.size);
  };

  return (
    <Group
      id={`chronicle-row:${elId}:${row.key}`}
      name="chronicle-row"
      y={y}
      onMouseEnter={() => {
        setHoveredChronicleRow({ elId, key: row.key, eventId: row.eventId });
        onHover(row.key, true);
      }}
      onMouseLeave={() => {
        const current = getHoveredChronicleRow();
        if (current?.elId === elId && current.key === row.key) setHoveredChronicleRow(null);
        onHover(row.key, false);
      }}
      onClick={onClick}
      onDblClick={onDblClick}
    >
      <Rect x={8} width={Math.max(0, W - 16)} height={layout.rowH} fill={background} />
      <Line points={[12, layout.rowH, W - 12, layout.rowH]} stroke={colors.grid} strokeWidth={0.5} listening={false} />
      <Cell name="chronicle-cell-when" column={layout.when} layout={layout} family={family} fill={colors.muted} text={formatWhen(row.start, row.end)} />
      <Cell name="chronicle-cell-where" column={layout.where} layout={layout} family={family} fill={colors.ink} text={where} />
      <Cell name="chronicle-cell-who" column={layout.who} layout={layout} family={family} fill={colors.ink} text={who} />
      <Group
        id={chronicleDescNodeId(elId, row.key)}
        x={layout.desc.x + 3}
        y={4}
        width={descWidth}
        height={3 * layout.lineH}
        onDblClick={onDescDblClick}
      >
        <Rect width={descWidth} height={3 * layout.lineH} fill="rgba(0,0,0,0)" />
        <Text
          name="chronicle-row-title"
          width={descWidth}
          height={layout.lineH}
          text={title}
          fontFamily={family}
          fontStyle="bold"
          fontSize={layout.size}
          lineHeight={1.2}
          fill={colors.ink}
          wrap="none"
          ellipsis
          listening={false}
        />
        <Text
          name="chronicle-row-desc"
          y={layout.lineH}
          width={descWidth}
          height={2 * layout.lineH}
          text={wrapText(row.description, descWidth, family, layout.size)}
          fontFamily={family}
          fontSize={layout.size}
          lineHeight={1.2}
          fill={colors.muted}
          wrap="word"
          ellipsis
          listening={false}
        />
      </Group>
      {hovered && row.eventId !== undefined && timelineCaseId !== null && (
        <AddToTimelineButton x={W - 32} eventId={row.eventId} caseId={timelineCaseId} fill={colors.button} />
      )}
    </Group>
  );
});

interface AddToTimelineButtonProps {
  x: number;
  eventId: string;
  caseId: string;
  fill: string;
}

/** "📅" on the hovered event row: the add-to-timeline menu at the pointer. */
function AddToTimelineButton({ x, eventId, caseId, fill }: AddToTimelineButtonProps) {
  const onClick = (event: PointerEvent): void => {
    if (claims(event)) openAddToTimelineMenu(event.evt.clientX, event.evt.clientY, [eventId], caseId);
  };
  return (
    <Group name="chronicle-add-timeline" x={x} y={2} onClick={onClick}>
      <Rect width={18} height={18} fill={fill} stroke={ADD_FILL} strokeWidth={1} cornerRadius={3} />
      <Text width={18} height={18} text="📅" fontSize={12} align="center" verticalAlign="middle" listening={false} />
    </Group>
  );
}

interface AddRowProps {
  y: number;
  width: number;
  layout: ChronicleCardLayout;
  family: string;
  caseId: string;
}

/** "+ Dodaj wydarzenie": a new case event, opened in its dialog. */
export function ChronicleAddRow({ y, width, layout, family, caseId }: AddRowProps) {
  const onClick = (event: PointerEvent): void => {
    if (claims(event)) createEventAndOpen(caseId);
  };
  return (
    <Group name="chronicle-add" y={y} onClick={onClick}>
      <Rect x={8} width={Math.max(0, width - 16)} height={layout.rowH} fill="rgba(0,0,0,0)" />
      <Text
        x={15}
        y={(layout.rowH - layout.size) / 2}
        text="+ Dodaj wydarzenie"
        fontFamily={family}
        fontStyle="bold"
        fontSize={layout.size}
        fill={ADD_FILL}
        wrap="none"
        listening={false}
      />
    </Group>
  );
}
