// A heading's size: applied while typing when the text is already a valid
// size, settled on leaving; one visit of the field is one undo step.
import { useState, type KeyboardEvent } from 'react';
import { useElementPatch } from '../livePatch';
import type { HeadingElement } from '../../model/boardRecords';
import { MAX_HEADING_SIZE, MIN_HEADING_SIZE } from '../../model/limits';

export { MAX_HEADING_SIZE, MIN_HEADING_SIZE };

/** A typed text that is a whole number within the sizes, as that size; else null. */
export function typedHeadingSize(text: string): number | null {
  if (!/^\d+$/.test(text.trim())) return null;
  const size = Number(text);
  return size >= MIN_HEADING_SIZE && size <= MAX_HEADING_SIZE ? size : null;
}

/** The size a typed text settles to on leaving: rounded, 24 when not a number, within 24..120. */
export function settledHeadingSize(text: string): number {
  const value = text.trim() === '' ? Number.NaN : Number(text);
  if (!Number.isFinite(value)) return MIN_HEADING_SIZE;
  return Math.min(MAX_HEADING_SIZE, Math.max(MIN_HEADING_SIZE, Math.round(value)));
}

export function HeadingSizeField({ element }: { element: HeadingElement }) {
  const live = useElementPatch(element.id);
  const [typed, setTyped] = useState<string | null>(null);

  const type = (text: string) => {
    setTyped(text);
    const size = typedHeadingSize(text);
    if (size !== null && size !== element.size) live.patch({ size }, true);
  };

  const settle = () => {
    if (typed !== null) {
      const size = settledHeadingSize(typed);
      if (size !== element.size) live.patch({ size }, true);
    }
    setTyped(null);
    live.endLive();
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Enter') settle();
  };

  return (
    <label>
      Rozmiar
      <input
        type="number"
        min={MIN_HEADING_SIZE}
        max={MAX_HEADING_SIZE}
        value={typed ?? String(element.size)}
        onChange={(event) => type(event.target.value)}
        onBlur={settle}
        onKeyDown={onKeyDown}
      />
    </label>
  );
}
