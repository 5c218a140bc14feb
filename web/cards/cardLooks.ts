// The shared looks of cards: the paper sheet of the `pd` theme and the aged
// print of the `crime` theme, as rectangle settings for the scene graph.

/**
 * For shapes with both a fill and a stroke: no off-screen buffer per draw
 * (the scene graph otherwise makes one whenever such a shape is translucent,
 * as every dimmed card is, or casts a shadow) and no second shadow for the
 * stroke. Thousands of cards are drawn on every frame of a pan.
 */
export const FAST_DRAW = { perfectDrawEnabled: false, shadowForStrokeEnabled: false } as const;

/** A drop shadow: colour, blur, offset and opacity. */
export function shadow(color: string, blur: number, offsetX: number, offsetY: number, opacity: number) {
  return { shadowColor: color, shadowBlur: blur, shadowOffsetX: offsetX, shadowOffsetY: offsetY, shadowOpacity: opacity };
}

/** The grey card of a missing record, or of a kind whose card is not drawn yet. */
export function greyCard(paper: boolean, fill: string) {
  return {
    fill,
    cornerRadius: paper ? 3 : 0,
    stroke: 'rgba(0,0,0,0.15)',
    strokeWidth: 1,
    ...shadow('#000', 8, 1, 3, 0.25),
    ...FAST_DRAW,
  };
}

/** A sheet of office paper; pass `fill` for a white or coloured sheet. */
export function paperSheet(fill = '#fbfaf6') {
  return {
    fill,
    cornerRadius: 3,
    stroke: 'rgba(15,30,50,0.14)',
    strokeWidth: 1,
    ...shadow('#0b1a2a', 8, 1, 3, 0.22),
    ...FAST_DRAW,
  } as const;
}

/** A photographic print on cork, square-cornered with a heavy warm shadow. */
export function corkPrint(fill = '#f1ecdf') {
  return {
    fill,
    ...shadow('#120800', 14, 3, 6, 0.55),
  } as const;
}

/** The yellowing over a cork print, from the top-left to the bottom-right corner. */
export function agingOverlay(width: number, height: number) {
  return {
    width,
    height,
    fillLinearGradientStartPoint: { x: 0, y: 0 },
    fillLinearGradientEndPoint: { x: width, y: height },
    fillLinearGradientColorStops: [0, 'rgba(160,120,50,0.05)', 0.6, 'rgba(160,120,50,0.12)', 1, 'rgba(120,80,20,0.28)'],
    listening: false,
  };
}
