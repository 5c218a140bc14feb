// Where a tooltip stands beside its anchor, kept inside the viewport.

export type TooltipSide = 'top' | 'bottom' | 'left' | 'right';

export const TOOLTIP_GAP = 8;
export const TOOLTIP_MARGIN = 4;

export interface AnchorRect {
  left: number;
  top: number;
  width: number;
  height: number;
}

export interface Size {
  width: number;
  height: number;
}

const OPPOSITE: Record<TooltipSide, TooltipSide> = { top: 'bottom', bottom: 'top', left: 'right', right: 'left' };

function fits(side: TooltipSide, anchor: AnchorRect, tip: Size, viewport: Size): boolean {
  switch (side) {
    case 'top':
      return anchor.top - TOOLTIP_GAP - tip.height >= TOOLTIP_MARGIN;
    case 'bottom':
      return anchor.top + anchor.height + TOOLTIP_GAP + tip.height <= viewport.height - TOOLTIP_MARGIN;
    case 'left':
      return anchor.left - TOOLTIP_GAP - tip.width >= TOOLTIP_MARGIN;
    case 'right':
      return anchor.left + anchor.width + TOOLTIP_GAP + tip.width <= viewport.width - TOOLTIP_MARGIN;
  }
}

function clamp(value: number, tipSize: number, viewportSize: number): number {
  const max = viewportSize - tipSize - TOOLTIP_MARGIN;
  // A tip larger than the viewport keeps its leading edge at the margin.
  return Math.max(TOOLTIP_MARGIN, Math.min(value, max));
}

/** The tip's top-left corner and the side it ended on. */
export function placeTooltip(
  anchor: AnchorRect,
  tip: Size,
  viewport: Size,
  preferred: TooltipSide,
): { left: number; top: number; side: TooltipSide } {
  const opposite = OPPOSITE[preferred];
  const side =
    fits(preferred, anchor, tip, viewport) || !fits(opposite, anchor, tip, viewport) ? preferred : opposite;
  let left: number;
  let top: number;
  if (side === 'left' || side === 'right') {
    left = side === 'left' ? anchor.left - TOOLTIP_GAP - tip.width : anchor.left + anchor.width + TOOLTIP_GAP;
    top = anchor.top + anchor.height / 2 - tip.height / 2;
  } else {
    top = side === 'top' ? anchor.top - TOOLTIP_GAP - tip.height : anchor.top + anchor.height + TOOLTIP_GAP;
    left = anchor.left + anchor.width / 2 - tip.width / 2;
  }
  return { left: clamp(left, tip.width, viewport.width), top: clamp(top, tip.height, viewport.height), side };
}
