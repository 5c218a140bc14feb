// The name field under a place just made on a map. The typed name is stored
// trimmed when the field is left, Enter or the field going away; Escape keeps
// "Nowe miejsce". A suggested existing place takes the new pin's place on the
// map instead (asking first before it moves a pin that stands elsewhere).
import { useEffect, useRef, useState, type FocusEvent, type KeyboardEvent } from 'react';
import { MAX_NAME_LENGTH } from '../../model/limits';
import { placeDisplayName, placeIcon } from '../../model/placeVocabulary';
import { getOwn } from '../../model/recordHelpers';
import { mapEditorStore } from '../../maps/mapEditorStore';
import { mergePlaceInto } from '../../maps/placeCommands';
import { useConfirm } from '../../ui/ConfirmProvider';
import { placesStore, usePlaces } from '../placesStore';
import { PlaceIconPicker } from './PlaceIconPicker';
import { placeNameSuggestions } from './placeNameSuggestions';

export const MOVE_PIN_QUESTION = 'Przenieść pinezkę miejsca tutaj?';
const LIST_ID = 'place-name-suggestions';

export interface PlaceNameFieldProps {
  mapId: string;
  placeId: string;
  x: number;
  y: number;
}

const samePoint = (a: { x: number; y: number }, b: { x: number; y: number }): boolean => a.x === b.x && a.y === b.y;

export function PlaceNameField({ mapId, placeId, x, y }: PlaceNameFieldProps) {
  const places = usePlaces((s) => s.places);
  const place = getOwn(places, placeId);
  const confirm = useConfirm();
  const [text, setText] = useState('');
  const [highlight, setHighlight] = useState(-1);
  const input = useRef<HTMLInputElement>(null);
  const done = useRef(false);
  const typed = useRef(text);
  typed.current = text;

  const suggestions = placeNameSuggestions(text, places, placeId);

  const save = (): void => {
    const name = typed.current.trim();
    if (name !== '' && getOwn(placesStore.getState().places, placeId)) placesStore.getState().updatePlace(placeId, { name });
  };
  const close = (): void => {
    const editor = mapEditorStore.getState();
    if (editor.namingPlaceId === placeId) editor.setNamingPlaceId(null);
  };
  const finish = (keep: boolean): void => {
    if (done.current) return;
    done.current = true;
    if (keep) save();
    close();
  };

  useEffect(() => {
    input.current?.focus({ preventScroll: true });
  }, []);
  // Going away without an ending keeps what was typed.
  const finishRef = useRef(finish);
  finishRef.current = finish;
  useEffect(() => () => finishRef.current(true), []);

  const pick = async (chosenId: string): Promise<void> => {
    const all = placesStore.getState().places;
    const chosen = getOwn(all, chosenId);
    const location = getOwn(all, placeId)?.location;
    if (done.current || !chosen || !location) return;
    done.current = true;
    const at = chosen.location;
    let relocate = !at || (at.basemap === location.basemap && samePoint(at.point, location.point));
    if (!relocate) relocate = await confirm(MOVE_PIN_QUESTION, { ok: 'Przenieś', cancel: 'Nie przenoś' });
    mergePlaceInto(mapId, placeId, chosenId, relocate);
    if (getOwn(placesStore.getState().places, chosenId)) mapEditorStore.getState().setSelection([`place:${chosenId}`]);
    close();
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>): void => {
    const count = suggestions.length;
    if (event.key === 'ArrowDown' && count > 0) {
      event.preventDefault();
      setHighlight((h) => (h + 1) % count);
    } else if (event.key === 'ArrowUp' && count > 0) {
      event.preventDefault();
      setHighlight((h) => (h <= 0 ? count - 1 : h - 1));
    } else if (event.key === 'Enter') {
      event.preventDefault();
      event.stopPropagation();
      if (highlight >= 0 && highlight < count) void pick(suggestions[highlight].id);
      else finish(true);
    } else if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      event.nativeEvent.stopImmediatePropagation();
      finish(false);
    }
  };

  const onBlur = (event: FocusEvent<HTMLDivElement>): void => {
    const next = event.relatedTarget;
    if (next instanceof Node && event.currentTarget.contains(next)) return;
    finish(true);
  };

  if (!place) return null;
  const open = suggestions.length > 0;
  return (
    <div className="place-name-field" style={{ left: x, top: y }} onBlur={onBlur}>
      <input
        ref={input}
        type="text"
        role="combobox"
        aria-label="Nazwa miejsca"
        aria-expanded={open}
        aria-controls={LIST_ID}
        aria-autocomplete="list"
        maxLength={MAX_NAME_LENGTH}
        placeholder="Nowe miejsce"
        value={text}
        onChange={(event) => {
          setText(event.target.value);
          setHighlight(-1);
        }}
        onKeyDown={onKeyDown}
      />
      {open && (
        <ul id={LIST_ID} role="listbox" aria-label="Istniejące miejsca" className="place-name-suggestions">
          {suggestions.map((candidate, index) => (
            <li key={candidate.id} role="option" aria-selected={index === highlight}>
              <button
                type="button"
                tabIndex={-1}
                onMouseDown={(event) => event.preventDefault()}
                onClick={() => void pick(candidate.id)}
              >
                {placeIcon(candidate)} {placeDisplayName(candidate)}
              </button>
            </li>
          ))}
        </ul>
      )}
      <PlaceIconPicker place={place} onChange={(icon) => placesStore.getState().updatePlace(placeId, { icon })} />
    </div>
  );
}
