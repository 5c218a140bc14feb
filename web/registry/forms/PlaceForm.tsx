// The editor of a place of the registry: every field writes the record at
// once through the places store (no undo history).
import { MAX_NAME_LENGTH, MAX_TEXT_LENGTH } from '../../model/limits';
import type { Place, PlaceCategory } from '../../model/registryRecords';
import { ImagePickerField } from '../fields/ImagePickerField';
import { PLACE_CATEGORIES, PLACE_CATEGORY_LABELS } from '../../model/placeVocabulary';
import { placesStore } from '../placesStore';
import { NotesField } from './NotesField';
import { PlaceAppearances } from './PlaceAppearances';
import { PlaceIconPicker } from './PlaceIconPicker';
import { PlaceLocationBlock } from './PlaceLocationBlock';
import { PlacePersons } from './PlacePersons';

export interface PlaceFormProps {
  place: Place;
  /** Focuses the name field. */
  autoFocus?: boolean;
  /** Shows "Usuń lokalizację" in the location block. */
  locationActions?: boolean;
}

export function PlaceForm({ place, autoFocus = false, locationActions = true }: PlaceFormProps) {
  const update = (patch: Partial<Place>) => placesStore.getState().updatePlace(place.id, patch);
  return (
    <div className="pe-form pl-form">
      <ImagePickerField
        imageId={place.photoImageId}
        caseId={null}
        alt="Zdjęcie miejsca"
        onChange={(photoImageId) => update({ photoImageId })}
      />
      <label className="pe-field">
        Nazwa
        <input
          type="text"
          value={place.name}
          maxLength={MAX_NAME_LENGTH}
          autoFocus={autoFocus}
          onChange={(event) => update({ name: event.target.value })}
        />
      </label>
      <label className="pe-field">
        Kategoria
        <select value={place.category} onChange={(event) => update({ category: event.target.value as PlaceCategory })}>
          {PLACE_CATEGORIES.map((category) => (
            <option key={category} value={category}>
              {PLACE_CATEGORY_LABELS[category]}
            </option>
          ))}
        </select>
      </label>
      {/* An icon of undefined drops the own icon in the store. */}
      <PlaceIconPicker place={place} onChange={(icon) => update({ icon })} />
      <label className="pe-field">
        Opis
        <textarea
          rows={3}
          maxLength={MAX_TEXT_LENGTH}
          value={place.description}
          onChange={(event) => update({ description: event.target.value })}
        />
      </label>
      <NotesField value={place.notes} onChange={(notes) => update({ notes })} />
      <PlaceLocationBlock place={place} locationActions={locationActions} />
      <PlacePersons place={place} />
      <PlaceAppearances place={place} />
    </div>
  );
}
