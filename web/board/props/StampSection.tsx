// A card's rubber stamp: its own text and colour, or the default of its kind.
// Stamping a record card whose stamp field is hidden shows that field.
import { shownWith } from '../elementCommands';
import { useElementPatch } from '../livePatch';
import { isFieldShown, STAMP_FIELD } from '../../cards/cardFields';
import { defaultStampText, STAMP_COLOR_NAMES } from '../../cards/stamps';
import type { BoardElement, CardStamp, StampColor } from '../../model/boardRecords';
import { useTheme } from '../../ui/useTheme';

export const MAX_STAMP_LENGTH = 24;

const STAMP_COLOR_IDS = Object.keys(STAMP_COLOR_NAMES) as StampColor[];

const ownStamp = (element: BoardElement): CardStamp | undefined => ('stamp' in element ? element.stamp : undefined);

/** The changes that set the stamp, with the stamp field shown on a record card that hides it. */
export function stampChanges(element: BoardElement, stamp: CardStamp): Record<string, unknown> {
  const isRecordCard = element.kind === 'person' || element.kind === 'placeCard' || element.kind === 'eventCard';
  if (!isRecordCard || isFieldShown(element, STAMP_FIELD.key)) return { stamp };
  return { stamp, shown: shownWith(element, STAMP_FIELD.key, true) };
}

export function StampSection({ element }: { element: BoardElement }) {
  const { theme } = useTheme();
  const live = useElementPatch(element.id);
  const own = ownStamp(element);
  const text = own?.text ?? defaultStampText(element, theme.board.kind === 'grid', theme.photo.stamp) ?? '';
  const color = own?.color ?? 'red';
  return (
    <>
      <label>
        Pieczątka
        <input
          type="text"
          maxLength={MAX_STAMP_LENGTH}
          value={text}
          onChange={(event) => live.patch(stampChanges(element, { text: event.target.value, color }), true)}
          onBlur={() => live.endLive()}
        />
      </label>
      <label>
        Kolor pieczątki
        <select
          value={color}
          onChange={(event) => live.patch(stampChanges(element, { text, color: event.target.value as StampColor }))}
        >
          {STAMP_COLOR_IDS.map((id) => (
            <option key={id} value={id}>
              {STAMP_COLOR_NAMES[id]}
            </option>
          ))}
        </select>
      </label>
      <div className="props-actions">
        <button type="button" disabled={own === undefined} onClick={() => live.patch({ stamp: undefined })}>
          Przywróć domyślną
        </button>
      </div>
    </>
  );
}
