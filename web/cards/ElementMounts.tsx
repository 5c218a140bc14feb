// Magnets, push pins and tape: what holds an element on the board. The board
// canvas draws these after each element inside its non-listening `mount` group.
import { Circle, Ellipse, Group, Line, Rect } from 'react-konva';
import type { CardElement, Point } from '../model/boardRecords';
import type { Theme } from '../ui/themes';
import { hashUnit } from './hashUnit';
import { elementMounts, hasTape, type MountSpec } from './mountPoints';
import { usePersonHasNotes } from './personNotes';
import { FAST_DRAW, shadow } from './cardLooks';

export function Magnet({ color }: { color: string }) {
  return (
    <>
      <Circle radius={11} fill="#000" opacity={0.25} x={1.5} y={3} />
      <Circle
        radius={11}
        fillRadialGradientStartPoint={{ x: -4, y: -4 }}
        fillRadialGradientStartRadius={1}
        fillRadialGradientEndPoint={{ x: 0, y: 0 }}
        fillRadialGradientEndRadius={12}
        fillRadialGradientColorStops={[0, '#ffffff', 0.25, color, 1, color]}
        stroke="rgba(0,0,0,0.35)"
        {...FAST_DRAW}
        strokeWidth={1}
      />
      <Circle radius={7} stroke="rgba(255,255,255,0.25)" strokeWidth={1} />
    </>
  );
}

export function PushPin({ color }: { color: string }) {
  return (
    <>
      <Line points={[0, 0, 7, 9]} stroke="rgba(0,0,0,0.45)" strokeWidth={2} lineCap="round" />
      <Circle radius={8} x={4} y={6} fill="rgba(0,0,0,0.35)" />
      <Circle
        radius={8}
        fillRadialGradientStartPoint={{ x: -3, y: -3 }}
        fillRadialGradientStartRadius={0.5}
        fillRadialGradientEndPoint={{ x: 0, y: 0 }}
        fillRadialGradientEndRadius={9}
        fillRadialGradientColorStops={[0, '#fff3e0', 0.3, color, 1, '#3a0a06']}
      />
      <Ellipse x={-2.5} y={-3} radiusX={2.5} radiusY={1.6} rotation={-35} fill="rgba(255,255,255,0.6)" />
    </>
  );
}

/** A strip of tape across one top corner of a polaroid, in the element's frame. */
export function TapeStrip({ el }: { el: CardElement }) {
  const right = hashUnit(el.id, 301) < 0.5;
  const length = Math.min(78, 0.42 * el.width);
  const slant = 38 + hashUnit(el.id, 302) * 12;
  const half = length / 2;
  return (
    <Group x={el.x} y={el.y} rotation={el.rotation}>
      <Group x={right ? el.width - 6 : 6} y={8} rotation={right ? slant : -slant}>
        <Rect
          x={-half}
          y={-11}
          width={length}
          height={22}
          fill="#efe6c6"
          opacity={0.62}
          {...shadow('#000', 2, 0, 0, 0.2)}
        />
        <Line
          points={[-half, -11, -half + 3, -5, -half, 0, -half + 3, 6, -half, 11]}
          stroke="rgba(120,100,60,0.25)"
          strokeWidth={1}
        />
      </Group>
    </Group>
  );
}

function MountView({ mount }: { mount: MountSpec }) {
  return (
    <Group x={mount.point.x} y={mount.point.y} name={mount.anchorPin ? 'anchor-pin' : undefined}>
      {mount.kind === 'magnet' ? <Magnet color={mount.color} /> : <PushPin color={mount.color} />}
    </Group>
  );
}

interface ElementMountsProps {
  el: CardElement;
  theme: Theme;
  /** Board points where threads attach at an anchor or a hanging note. */
  anchorPins?: readonly Point[];
}

export function ElementMounts({ el, theme, anchorPins }: ElementMountsProps) {
  const hasNotes = usePersonHasNotes(el.kind === 'person' ? el.personId : null);
  const mounts = elementMounts(el, theme, anchorPins, hasNotes);
  return (
    <>
      {hasTape(el, theme) && <TapeStrip el={el} />}
      {mounts.map((mount, index) => (
        <MountView key={index} mount={mount} />
      ))}
    </>
  );
}
