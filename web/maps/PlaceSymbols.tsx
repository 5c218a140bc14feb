// How a registry place looks on a map: a pin with its icon, an area, and the
// name plate that either may carry.
import { memo } from 'react';
import { Circle, Group, Line, Rect, Text } from 'react-konva';
import type { Point } from '../model/boardRecords';
import type { Place } from '../model/registryRecords';
import { placeIcon } from '../model/placeVocabulary';
import { hexToRgba } from './mapColors';
import { openMapPlace, useMapItemFocus } from './mapLayerHooks';
import { mapEditorStore } from './mapEditorStore';
import { FOCUS_DIM_OPACITY, glowProps, TimeLabel } from './MapShapeNode';
import {
  DEFAULT_AREA_COLOR,
  DEFAULT_AREA_OPACITY,
  MAP_TEXT_FONT,
  PLACE_DOT_RADIUS,
  PLACE_PIN_PATH,
  placeCategoryColor,
  placeLabelWidth,
} from './mapSymbols';
import { SymbolPath } from './SymbolPath';

export const placeItem = (placeId: string): string => `place:${placeId}`;

/** A double click opens the place's record, in the editor's select tool while no place is being pinned. */
function openOnDoubleClick(placeId: string): void {
  const { tool, pinPlaceId } = mapEditorStore.getState();
  if (tool === 'select' && pinPlaceId === null) openMapPlace(placeId);
}

export function PlacePlate({ text, scale }: { text: string; scale: number }) {
  const w = placeLabelWidth(text);
  return (
    <Group name="place-plate" scaleX={scale} scaleY={scale} listening={false}>
      <Rect
        x={-w / 2}
        y={5}
        width={w}
        height={20}
        cornerRadius={4}
        fill="rgba(255,255,255,0.92)"
        stroke="rgba(0,0,0,0.35)"
        strokeWidth={1}
        perfectDrawEnabled={false}
      />
      <Text
        x={-w / 2}
        y={5}
        width={w}
        height={20}
        align="center"
        verticalAlign="middle"
        wrap="none"
        ellipsis
        text={text}
        fontFamily={MAP_TEXT_FONT}
        fontStyle="600"
        fontSize={12}
        fill="#1b1b1b"
      />
    </Group>
  );
}

interface PlaceMarkerProps {
  mapId: string;
  place: Place;
  name: string;
  x: number;
  y: number;
  plate: boolean;
  shadow: boolean;
  pinScale: number;
  labelScale: number;
  selected: boolean;
  time: string | undefined;
  accent: string;
  interactive: boolean;
  /** False for a pin wholly off the screen: it need not be drawn into the hit graph. */
  listening?: boolean;
}

/** What a place's marker, pin or dot, is found by and opened from. */
function markerProps(placeId: string, x: number, y: number, listening: boolean, open: (() => void) | undefined) {
  return { name: 'place-marker', id: placeId, x, y, listening, onDblClick: open, onDblTap: open };
}

function PlaceMarkerImpl(props: PlaceMarkerProps) {
  const { mapId, place, name, x, y, plate, shadow, pinScale, labelScale, selected, time, accent, interactive } = props;
  const listening = props.listening ?? true;
  const focus = useMapItemFocus(mapId, placeItem(place.id));
  const open = interactive ? () => openOnDoubleClick(place.id) : undefined;
  return (
    <Group {...markerProps(place.id, x, y, listening, open)} opacity={focus === 'dim' ? FOCUS_DIM_OPACITY : 1}>
      <Group name="place-pin" scaleX={pinScale} scaleY={pinScale}>
        {focus === 'related' && <Circle y={-26} radius={18} strokeWidth={3} {...glowProps(accent)} />}
        {selected && (
          <Circle
            name="place-selected"
            y={-26}
            radius={18}
            stroke={accent}
            strokeWidth={3}
            dash={[5, 3]}
            listening={false}
            perfectDrawEnabled={false}
          />
        )}
        <SymbolPath
          data={PLACE_PIN_PATH}
          fill={placeCategoryColor(place.category)}
          stroke="#ffffff"
          strokeWidth={2}
          shadowEnabled={shadow}
          shadowColor="#000000"
          shadowBlur={5}
          shadowOffsetY={2}
          shadowOpacity={0.45}
          perfectDrawEnabled={false}
        />
        <Text
          name="place-icon"
          x={-13}
          y={-33}
          width={26}
          align="center"
          text={placeIcon(place)}
          fontSize={14}
          fill="#ffffff"
          listening={false}
        />
      </Group>
      {plate && <PlacePlate text={name} scale={labelScale} />}
      {time !== undefined && <TimeLabel text={time} y={plate ? 27 * labelScale : 4} accent={accent} />}
    </Group>
  );
}

export const PlaceMarker = memo(PlaceMarkerImpl);

type PlaceDotProps = Omit<PlaceMarkerProps, 'name' | 'plate' | 'shadow' | 'labelScale' | 'time'>;

/** A pin where too many crowd to be told apart: a dot of the category's colour, answering the pointer as the pin does. */
function PlaceDotImpl({ mapId, place, x, y, pinScale, selected, accent, interactive, listening = true }: PlaceDotProps) {
  const focus = useMapItemFocus(mapId, placeItem(place.id));
  const open = interactive ? () => openOnDoubleClick(place.id) : undefined;
  const radius = PLACE_DOT_RADIUS * pinScale;
  if (focus === 'none' && !selected) {
    // The common case in a crowd: one node.
    return (
      <Circle
        {...markerProps(place.id, x, y, listening, open)}
        radius={radius}
        fill={placeCategoryColor(place.category)}
        stroke="#ffffff"
        strokeWidth={1.5}
        perfectDrawEnabled={false}
      />
    );
  }
  return (
    <Group {...markerProps(place.id, x, y, listening, open)} opacity={focus === 'dim' ? FOCUS_DIM_OPACITY : 1}>
      {focus === 'related' && <Circle radius={radius + 4} strokeWidth={3} {...glowProps(accent)} />}
      <Circle
        radius={radius}
        fill={placeCategoryColor(place.category)}
        stroke="#ffffff"
        strokeWidth={1.5}
        perfectDrawEnabled={false}
      />
      {selected && (
        <Circle
          name="place-selected"
          radius={radius + 5}
          stroke={accent}
          strokeWidth={2}
          dash={[4, 3]}
          listening={false}
          perfectDrawEnabled={false}
        />
      )}
    </Group>
  );
}

export const PlaceDot = memo(PlaceDotImpl);

interface PlaceAreaProps {
  mapId: string;
  place: Place;
  area: readonly Point[];
  project: (p: Point) => Point;
  selected: boolean;
  accent: string;
  interactive: boolean;
}

function PlaceAreaImpl({ mapId, place, area, project, selected, accent, interactive }: PlaceAreaProps) {
  const focus = useMapItemFocus(mapId, placeItem(place.id));
  const color = place.location?.areaColor ?? DEFAULT_AREA_COLOR;
  const points: number[] = [];
  for (const p of area) {
    const q = project(p);
    points.push(q.x, q.y);
  }
  const open = interactive ? () => openOnDoubleClick(place.id) : undefined;
  return (
    <Group
      name="place-area"
      id={place.id}
      opacity={focus === 'dim' ? FOCUS_DIM_OPACITY : 1}
      onDblClick={open}
      onDblTap={open}
    >
      {focus === 'related' && <Line points={points} closed strokeWidth={6} {...glowProps(accent)} />}
      <Line
        points={points}
        closed
        fill={hexToRgba(color, place.location?.areaOpacity ?? DEFAULT_AREA_OPACITY)}
        stroke={color}
        strokeWidth={2}
        lineJoin="round"
        perfectDrawEnabled={false}
      />
      {selected && (
        <Line
          name="place-selected"
          points={points}
          closed
          stroke={accent}
          strokeWidth={7}
          opacity={0.5}
          listening={false}
          perfectDrawEnabled={false}
        />
      )}
    </Group>
  );
}

export const PlaceArea = memo(PlaceAreaImpl);
