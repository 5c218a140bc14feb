// The shared looks of cards: the paper sheet of the `pd` theme and the aged
// print of the `crime` theme, as rectangle settings for the scene graph.

/**
 * For shapes with both a fill and a stroke: no off-screen buffer per draw
 * (the scene graph otherwise makes one whenever such a shape is translucent,
 * as every dimmed card is, or casts a shadow) and no second shadow for the
 * stroke. Thousands of cards are drawn on every frame of a pan.
 */
export const FAST_DRAW = { perfectDrawEnabled: false, shadowForStrokeEnabled: false } as const;

/** A sheet of office paper; pass `fill` for a white or coloured sheet. */
export function paperSheet(fill = '#fbfaf6') {
  return {
    fill,
    cornerRadius: 3,
    stroke: 'rgba(15,30,50,0.14)',
    strokeWidth: 1,
    shadowColor: '#0b1a2a',
    shadowBlur: 8,
    shadowOffsetX: 1,
    shadowOffsetY: 3,
    shadowOpacity: 0.22,
    ...FAST_DRAW,
  } as const;
}

/** A photographic print on cork, square-cornered with a heavy warm shadow. */
export function corkPrint(fill = '#f1ecdf') {
  return {
    fill,
    shadowColor: '#120800',
    shadowBlur: 14,
    shadowOffsetX: 3,
    shadowOffsetY: 6,
    shadowOpacity: 0.55,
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
