// The icon of a place: a palette of icons, an own icon of one or two
// characters, and the way back to the category's default icon.
import { useState } from 'react';
import { MAX_PLACE_ICON_LENGTH } from '../../model/limits';
import type { Place } from '../../model/registryRecords';
import {
  DEFAULT_PLACE_ICONS,
  isValidPlaceIcon,
  PLACE_CATEGORY_LABELS,
  PLACE_ICON_GROUPS,
  placeIcon,
} from '../../model/placeVocabulary';

export const OWN_ICON_HINT = 'Jeden emoji lub znak (maks. 2)';

export interface PlaceIconPickerProps {
  place: Pick<Place, 'icon' | 'category'>;
  /** The new own icon, or nothing to return to the category's default. */
  onChange(icon?: string): void;
  /** Whether the palette starts open. */
  open?: boolean;
}

export function PlaceIconPicker({ place, onChange, open = false }: PlaceIconPickerProps) {
  const [isOpen, setOpen] = useState(open);
  const [own, setOwn] = useState('');
  const ownIcon = place.icon?.trim() ?? '';
  const isValid = isValidPlaceIcon(own);
  const category = Object.prototype.hasOwnProperty.call(DEFAULT_PLACE_ICONS, place.category) ? place.category : 'inne';
  const defaultIcon = DEFAULT_PLACE_ICONS[category];
  const setOwnIcon = () => {
    if (isValid) onChange(own.trim());
  };

  return (
    <div className="place-icon-picker">
      <div className="pip-row">
        <span>Ikona</span>
        <span className="pip-current" role="img" aria-label="Ikona miejsca">
          {placeIcon(place)}
        </span>
        <button type="button" aria-expanded={isOpen} onClick={() => setOpen(!isOpen)}>
          {isOpen ? 'Zwiń' : 'Zmień ikonę'}
        </button>
      </div>
      {isOpen && (
        <div className="pip-palette" role="group" aria-label="Paleta ikon">
          {PLACE_ICON_GROUPS.map((group) => (
            <div key={group.label} className="pip-group" role="group" aria-label={group.label}>
              <small>{group.label}</small>
              <div className="pip-icons">
                {group.icons.map((icon) => (
                  <button
                    key={icon}
                    type="button"
                    aria-label={`Ikona ${icon}`}
                    aria-pressed={ownIcon === icon}
                    onClick={() => onChange(icon)}
                  >
                    {icon}
                  </button>
                ))}
              </div>
            </div>
          ))}
          <div className="pip-own">
            <span>Własna</span>
            <input
              type="text"
              aria-label="Własna ikona"
              maxLength={MAX_PLACE_ICON_LENGTH}
              placeholder="😀"
              value={own}
              onChange={(event) => setOwn(event.target.value)}
              onKeyDown={(event) => {
                if (event.key !== 'Enter' || !isValid) return;
                event.preventDefault();
                setOwnIcon();
              }}
            />
            <button
              type="button"
              disabled={!isValid}
              title={own !== '' && !isValid ? OWN_ICON_HINT : undefined}
              onClick={setOwnIcon}
            >
              Ustaw
            </button>
            <button
              type="button"
              title={`Domyślna dla kategorii ${PLACE_CATEGORY_LABELS[category]}`}
              aria-pressed={ownIcon === ''}
              onClick={() => onChange(undefined)}
            >
              Domyślna {defaultIcon}
            </button>
          </div>
        </div>
      )}
    </div>
  );
}
