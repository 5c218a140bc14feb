// Where the board is seen so far out that a card's text can no longer be
// read: below that scale a card's lower-case letters are smaller than one
// screen pixel and its lines show only as grey marks. There a card may be
// drawn from its cached picture, made from its real drawing; at and above
// it every card is drawn in full.

/** The smallest size any card draws its text in, in board units (the labels of a paper person card). */
export const SMALLEST_CARD_TEXT = 9;
/** The height of the lower-case letters of the board fonts, as a part of their size (at most). */
export const LOWERCASE_HEIGHT = 0.5;
/** Below this scale the lower-case letters of the smallest card text are under one pixel. */
export const FAR_SCALE = 1 / (SMALLEST_CARD_TEXT * LOWERCASE_HEIGHT);

export function isFarScale(scale: number): boolean {
  return scale < FAR_SCALE;
}
