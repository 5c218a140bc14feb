// A dashed circle round the window item under the pointer.
import { Circle } from 'react-konva';
import type { PlacedById } from './threadCovers';
import type { ItemHover } from './threadDragStore';
import { threadEndPoint } from './threadEndPoint';
import { windowContext } from './windowContext';

interface ItemHoverRingProps {
  hover: ItemHover;
  placedById: PlacedById;
  accent: string;
  caseId: string;
}

export function ItemHoverRing({ hover, placedById, accent, caseId }: ItemHoverRingProps) {
  const element = placedById.get(hover.id);
  if (element === undefined) return null;
  const end = threadEndPoint(element, hover.item, windowContext(caseId));
  if (end.missing) return null;
  return (
    <Circle
      name="item-hover"
      x={end.p.x}
      y={end.p.y}
      radius={16}
      stroke={accent}
      strokeWidth={2}
      dash={[4, 3]}
      listening={false}
    />
  );
}
