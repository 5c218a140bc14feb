// The one component that draws a timeline, clipped to its size: the ground,
// the ticks, the axis and the items. The editor's view listens to the
// pointer; a board's window draws it still, at its own range and size.
// While the editor's gesture holds the view, the items stay laid out at the
// held view, hidden, and their picture follows the live view instead.
import { memo, useMemo } from 'react';
import { Group, Image, Line, Rect, Text } from 'react-konva';
import type { TimeRange } from '../model/boardRecords';
import type { Timeline } from '../model/registryRecords';
import { useAccentColor } from '../ui/useAccentColor';
import { useTheme } from '../ui/useTheme';
import { timelineTicks, type Tick } from './timeAxis';
import { timelineCorkTile } from './timelineCorkTile';
import { TimelineItemNode } from './TimelineItemNode';
import { picturePlacement, type HeldItems, type ItemsPicture } from './timelineItemsPicture';
import { layoutTimelineItems, timelineAxisY, type TimelineLayoutItem } from './timelineLayout';
import { itemsCastShadows, timelineLook, wavyAxisPoints, type TimelineLook } from './timelineLook';
import { useMapLinkedItems } from './useMapLinks';

export interface TimelineViewProps {
  timeline: Timeline;
  view: TimeRange;
  width: number;
  height: number;
  interactive?: boolean;
  /** Ids of the items drawn as selected. */
  selection?: readonly string[];
  /** Set while a gesture of the editor holds the view. */
  held?: HeldItems | null;
}

/** The name of the group of a timeline's items. */
export const TIMELINE_ITEMS_NAME = 'timeline-items';

const NO_SELECTION: ReadonlySet<string> = new Set();

interface TimelineItemsProps {
  layout: readonly TimelineLayoutItem[];
  timelineId: string;
  axisY: number;
  look: TimelineLook;
  accent: string;
  noteColors: readonly string[];
  selected: ReadonlySet<string>;
  linked: ReadonlySet<string>;
  interactive: boolean;
  shadows: boolean;
  visible: boolean;
}

/** Every laid-out item; a pan step that leaves the layout as it was renders none of them. */
const TimelineItems = memo(function TimelineItems(props: TimelineItemsProps) {
  const { layout, selected, linked, visible, ...shared } = props;
  return (
    <Group name={TIMELINE_ITEMS_NAME} visible={visible}>
      {layout.map((entry) => (
        <TimelineItemNode
          key={entry.event.id}
          entry={entry}
          {...shared}
          selected={selected.has(entry.event.id)}
          linked={linked.has(entry.event.id)}
        />
      ))}
    </Group>
  );
});

function HeldPicture({ picture, view, width }: { picture: ItemsPicture; view: TimeRange; width: number }) {
  const placement = picturePlacement(picture, view, width);
  return (
    <Image
      image={picture.canvas}
      x={placement.x}
      y={0}
      width={placement.width}
      height={picture.height}
      listening={false}
      perfectDrawEnabled={false}
    />
  );
}

function Ticks({ ticks, axisY, look }: { ticks: readonly Tick[]; axisY: number; look: TimelineLook }) {
  const stroke = look.paper ? '#7f8c8d' : look.ink;
  const strokeWidth = look.paper ? 1 : 1.5;
  return (
    <Group listening={false}>
      {ticks.map((tick) => {
        const reach = tick.label ? 6 : 3;
        return (
          <Group key={tick.t}>
            <Line points={[tick.x, axisY - reach, tick.x, axisY + reach]} stroke={stroke} strokeWidth={strokeWidth} />
            {tick.label && (
              <Text
                x={tick.x + 3}
                y={axisY + 6}
                text={tick.label}
                fontFamily={look.tickFont}
                fontSize={look.tickSize}
                fill={look.paper ? '#34495e' : look.ink}
              />
            )}
          </Group>
        );
      })}
    </Group>
  );
}

export const TimelineView = memo(function TimelineView(props: TimelineViewProps) {
  const { timeline, view, width, height, interactive = false, selection, held = null } = props;
  const { theme } = useTheme();
  const look = useMemo(() => timelineLook(theme), [theme]);
  const accent = useAccentColor();
  const linked = useMapLinkedItems(timeline.id);
  const { start, end } = view;
  const items = timeline.events;
  const axisY = timelineAxisY(height);
  const ticks = useMemo(() => timelineTicks({ start, end }, width), [start, end, width]);
  const itemsView = held?.view ?? view;
  const layout = useMemo(
    () => layoutTimelineItems(items, { start: itemsView.start, end: itemsView.end }, width, height),
    [items, itemsView.start, itemsView.end, width, height],
  );
  const axisPoints = useMemo(() => wavyAxisPoints(width, axisY, look.paper), [width, axisY, look.paper]);
  const selected = useMemo(() => (selection && selection.length > 0 ? new Set(selection) : NO_SELECTION), [selection]);
  const shadows = itemsCastShadows(look, items.length);
  if (!(width > 0) || !(height > 0)) return <Group name="timeline-view" listening={false} />;
  return (
    <Group name="timeline-view" listening={interactive} clipX={0} clipY={0} clipWidth={width} clipHeight={height}>
      {look.paper ? (
        <Rect name="timeline-bg" width={width} height={height} fill="#ffffff" />
      ) : (
        <Rect
          name="timeline-bg"
          width={width}
          height={height}
          // The scene graph draws a canvas as a pattern as well as a picture.
          fillPatternImage={timelineCorkTile() as unknown as HTMLImageElement}
          fillPatternRepeat="repeat"
        />
      )}
      <Ticks ticks={ticks} axisY={axisY} look={look} />
      <Line
        points={axisPoints}
        stroke={look.axis}
        strokeWidth={look.axisWidth}
        lineCap="round"
        lineJoin="round"
        tension={look.paper ? 0 : 0.4}
        shadowEnabled={!look.paper}
        shadowColor="#000"
        shadowOpacity={look.paper ? 0 : 0.4}
        shadowBlur={2}
        shadowOffsetY={2}
        listening={false}
      />
      <TimelineItems
        layout={layout}
        timelineId={timeline.id}
        axisY={axisY}
        look={look}
        accent={accent}
        noteColors={theme.noteColors}
        selected={selected}
        linked={linked}
        interactive={interactive}
        shadows={shadows}
        visible={held === null}
      />
      {held?.picture && <HeldPicture picture={held.picture} view={view} width={width} />}
    </Group>
  );
});
