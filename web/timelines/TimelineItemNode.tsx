// One laid-out item of a timeline: a range as a bar under the axis with its
// end handle, a point as a dot on the axis with its tilted card above.
import { memo } from 'react';
import { Circle, Group, Line, Rect, Text } from 'react-konva';
import { endpointKey } from '../registry/links/endpointKey';
import { FOCUS_DIM_OPACITY, useFocusHighlight } from '../registry/links/focusHighlight';
import { hashUnit } from '../ui/hashUnit';
import type { TimelineLook } from './timelineLook';
import {
  BAR_HEIGHT,
  DOT_RADIUS,
  endHandleId,
  itemLabelText,
  type Rect as Box,
  type TimelineLayoutItem,
} from './timelineLayout';

/** Bars narrower than this have no end handle. */
export const MIN_HANDLE_BAR_WIDTH = 16;
/** Before the title of an item that mirrors a case event. */
export const MIRROR_MARK = '📅 ';
export const MAP_PIN = '📍';

export interface TimelineItemNodeProps {
  entry: TimelineLayoutItem;
  timelineId: string;
  axisY: number;
  look: TimelineLook;
  accent: string;
  noteColors: readonly string[];
  selected: boolean;
  /** Linked to a shape of a map. */
  linked: boolean;
  interactive: boolean;
  shadows: boolean;
}

/** How the item is marked: emphasised (selected or related), glowing (related), dimmed. */
interface Marks {
  emphasised: boolean;
  glow: boolean;
  dim: boolean;
}

export function itemText(entry: TimelineLayoutItem): string {
  const label = itemLabelText(entry.event.title);
  return entry.event.sourceEventId !== undefined ? MIRROR_MARK + label : label;
}

/** The card's turn in degrees: none on paper, else −3 to 3 by the id. */
export function cardTilt(itemId: string, paper: boolean): number {
  return paper ? 0 : (hashUnit(itemId, 3) - 0.5) * 6;
}

function GlowRect({ box, accent, cornerRadius }: { box: Box; accent: string; cornerRadius: number }) {
  return (
    <Rect
      name="focus-glow"
      x={box.x}
      y={box.y}
      width={box.width}
      height={box.height}
      cornerRadius={cornerRadius}
      fill={accent}
      shadowColor={accent}
      shadowBlur={12}
      shadowOpacity={1}
      listening={false}
    />
  );
}

function RangeItem({ entry, look, accent, selected, linked, interactive, shadows, marks }: TimelineItemNodeProps & { marks: Marks }) {
  const bar = entry.label as Box;
  const item = entry.event;
  const right = bar.x + bar.width;
  const radius = look.paper ? 3 : 1;
  return (
    <>
      {marks.glow && <GlowRect box={bar} accent={accent} cornerRadius={radius} />}
      <Rect
        x={bar.x}
        y={bar.y}
        width={bar.width}
        height={BAR_HEIGHT}
        fill={item.color}
        opacity={look.paper ? 0.85 : 0.9}
        cornerRadius={radius}
        stroke={marks.emphasised ? accent : look.paper ? undefined : '#2b1a0e'}
        strokeWidth={marks.emphasised ? 2 : look.paper ? 0 : 1}
        shadowEnabled={shadows}
        shadowColor="#000"
        shadowOpacity={0.35}
        shadowBlur={3}
        shadowOffsetY={1}
      />
      <Text
        x={bar.x + 4}
        y={bar.y}
        width={Math.max(0, bar.width - 8)}
        height={BAR_HEIGHT}
        verticalAlign="middle"
        wrap="none"
        ellipsis
        text={itemText(entry)}
        fontFamily={look.titleFont}
        fontSize={look.paper ? 11 : 15}
        fill={look.ink}
        listening={false}
      />
      {interactive && bar.width >= MIN_HANDLE_BAR_WIDTH && (
        <Rect
          name="timeline-end-handle"
          id={endHandleId(item.id)}
          x={right - 3}
          y={bar.y - 2}
          width={8}
          height={20}
          cornerRadius={2}
          fill={selected ? accent : 'rgba(0,0,0,0.25)'}
        />
      )}
      {linked && <Text name="event-map-pin" x={right - 7} y={bar.y - 9} text={MAP_PIN} fontSize={13} listening={false} />}
    </>
  );
}

function PointCard({ entry, look, accent, noteColors, linked, shadows, marks }: TimelineItemNodeProps & { marks: Marks }) {
  const card = entry.label as Box;
  const id = entry.event.id;
  const fill = look.paper ? '#ffffff' : noteColors[Math.floor(hashUnit(id, 7) * noteColors.length)];
  const stroke = marks.emphasised ? accent : look.paper ? '#c8d0da' : undefined;
  const box = { x: 0, y: 0, width: card.width, height: card.height };
  return (
    <Group
      x={card.x + card.width / 2}
      y={card.y + card.height / 2}
      offsetX={card.width / 2}
      offsetY={card.height / 2}
      rotation={cardTilt(id, look.paper)}
    >
      {marks.glow && <GlowRect box={box} accent={accent} cornerRadius={look.paper ? 2 : 0} />}
      <Rect
        width={card.width}
        height={card.height}
        fill={fill}
        stroke={stroke}
        strokeWidth={marks.emphasised ? 2 : stroke ? 1 : 0}
        cornerRadius={look.paper ? 2 : 0}
        shadowEnabled={shadows}
        shadowColor="#000"
        shadowOpacity={0.4}
        shadowBlur={4}
        shadowOffsetX={1}
        shadowOffsetY={2}
      />
      <Text
        width={card.width}
        height={card.height}
        align="center"
        verticalAlign="middle"
        wrap="none"
        ellipsis
        text={itemText(entry)}
        fontFamily={look.titleFont}
        fontSize={look.titleSize}
        fill={look.ink}
        listening={false}
      />
      {linked && <Text name="event-map-pin" x={card.width - 7} y={-9} text={MAP_PIN} fontSize={13} listening={false} />}
    </Group>
  );
}

function PointItem(props: TimelineItemNodeProps & { marks: Marks }) {
  const { entry, axisY, look, accent, linked, marks } = props;
  const card = entry.label;
  const x = entry.x;
  const dotBox = { x: x - DOT_RADIUS, y: axisY - DOT_RADIUS, width: 2 * DOT_RADIUS, height: 2 * DOT_RADIUS };
  return (
    <>
      {card && (
        <Line
          points={[x, card.y + card.height, x, axisY - DOT_RADIUS]}
          stroke={look.paper ? '#9aa6b2' : '#5a3b1c'}
          strokeWidth={1}
          dash={look.paper ? [3, 3] : undefined}
        />
      )}
      {card && <PointCard {...props} />}
      {marks.glow && <GlowRect box={dotBox} accent={accent} cornerRadius={DOT_RADIUS} />}
      <Circle
        x={x}
        y={axisY}
        radius={DOT_RADIUS}
        fill={entry.event.color}
        stroke={marks.emphasised ? accent : look.paper ? '#ffffff' : '#2b1a0e'}
        strokeWidth={marks.emphasised ? 3 : 2}
      />
      {linked && !card && (
        <Text name="event-map-pin" x={x} y={axisY - 16} text={MAP_PIN} fontSize={13} listening={false} />
      )}
    </>
  );
}

export const TimelineItemNode = memo(function TimelineItemNode(props: TimelineItemNodeProps) {
  const { entry, timelineId, selected } = props;
  const focus = useFocusHighlight(endpointKey({ type: 'timelineEvent', docId: timelineId, itemId: entry.event.id }));
  const marks: Marks = { emphasised: selected || focus === 'related', glow: focus === 'related', dim: focus === 'dim' };
  return (
    <Group name="timeline-event" id={entry.event.id} opacity={marks.dim ? FOCUS_DIM_OPACITY : 1}>
      {entry.kind === 'range' ? <RangeItem {...props} marks={marks} /> : <PointItem {...props} marks={marks} />}
    </Group>
  );
});
