// Text preparation shared by the index and the palette's labels.

export const SEARCH_LABEL_MAX = 80;

/** Every run of white space becomes one space; the ends are trimmed. */
export function squashSpaces(text: string): string {
  return text.replace(/\s+/g, ' ').trim();
}

/** A one-line label of at most 80 characters: the first 79 and "…" when longer. */
export function searchLabel(text: string): string {
  const squashed = squashSpaces(text);
  const chars = Array.from(squashed);
  if (chars.length <= SEARCH_LABEL_MAX) return squashed;
  return `${chars.slice(0, SEARCH_LABEL_MAX - 1).join('')}…`;
}
