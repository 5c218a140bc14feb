// The look of a note, a heading and a photo: font, note colour, caption.
import { useElementPatch } from '../livePatch';
import type { HeadingElement, NoteElement, PhotoElement } from '../../model/boardRecords';
import { MAX_TEXT_LENGTH } from '../../model/limits';
import { useTheme } from '../../ui/useTheme';
import { FontSelect } from './FontSelect';
import { HeadingSizeField } from './HeadingSizeField';

/** The theme's note colours, then the note's own colour when it is not one of them. */
export function noteSwatchColors(themeColors: readonly string[], own: string): string[] {
  return themeColors.includes(own) ? [...themeColors] : [...themeColors, own];
}

export function NoteAppearance({ element }: { element: NoteElement }) {
  const live = useElementPatch(element.id);
  const { theme } = useTheme();
  return (
    <>
      <FontSelect value={element.font} onChange={(font) => font && live.patch({ font })} />
      <div className="swatches" role="group" aria-label="Kolor">
        {noteSwatchColors(theme.noteColors, element.color).map((color) => (
          <button
            key={color}
            type="button"
            className="swatch"
            aria-label={`Kolor ${color}`}
            aria-pressed={color === element.color}
            style={{ background: color }}
            onClick={() => live.patch({ color })}
          />
        ))}
      </div>
    </>
  );
}

export function HeadingAppearance({ element }: { element: HeadingElement }) {
  const live = useElementPatch(element.id);
  return (
    <>
      <FontSelect value={element.font} onChange={(font) => font && live.patch({ font })} />
      <HeadingSizeField element={element} />
    </>
  );
}

export function PhotoCaption({ element }: { element: PhotoElement }) {
  const live = useElementPatch(element.id);
  return (
    <label>
      Podpis
      <input
        type="text"
        maxLength={MAX_TEXT_LENGTH}
        value={element.caption}
        onChange={(event) => live.patch({ caption: event.target.value }, true)}
        onBlur={() => live.endLive()}
      />
    </label>
  );
}
