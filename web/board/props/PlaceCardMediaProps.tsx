// What a place card pictures (photo, map or both) and, for the map, its zoom
// and style; a place without a location can be pinned on a map from here.
import { useState } from 'react';
import { useElementPatch } from '../livePatch';
import { placeCardMedia, placeMapZoom } from '../../cards/placeCardLayout';
import type { PlaceCardElement } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import type { Basemap } from '../../model/basemaps';
import { clampZoom, MIN_FIT_ZOOM } from '../../maps/mapZoom';
import { useBasemaps } from '../../maps/useBasemaps';
import { PinOnMapList } from '../../registry/forms/PinOnMapList';
import { usePlaces } from '../../registry/placesStore';

type PlaceMedia = NonNullable<PlaceCardElement['media']>;

export const PLACE_MEDIA_CHOICES: readonly { value: PlaceMedia; label: string }[] = Object.freeze([
  { value: 'photo', label: 'Zdjęcie' },
  { value: 'map', label: 'Mapa' },
  { value: 'both', label: 'Oba' },
]);

/** The highest zoom a card's map may take: the basemap's bound for an unbounded zoom. */
export function placeMapMaxZoom(basemap: Basemap): number {
  return clampZoom(basemap, Number.POSITIVE_INFINITY, MIN_FIT_ZOOM);
}

/** The style shown: the card's when the basemap has it, else the basemap's first. */
export function shownMapStyle(basemap: Basemap, mapStyle: string | undefined): string | undefined {
  return basemap.styles.some((style) => style.id === mapStyle) ? mapStyle : basemap.styles[0]?.id;
}

export function PlaceCardMediaProps({ element }: { element: PlaceCardElement }) {
  const live = useElementPatch(element.id);
  const place = usePlaces((s) => getOwn(s.places, element.placeId));
  const basemaps = useBasemaps();
  const [pinOpen, setPinOpen] = useState(false);
  const media = placeCardMedia(element);
  const location = place?.location ?? null;
  const basemap = location ? getOwn(basemaps, location.basemap) : undefined;
  const endLive = () => live.endLive();

  return (
    <>
      <div className="string-widths" role="group" aria-label="Obraz">
        {PLACE_MEDIA_CHOICES.map((choice) => (
          <button
            key={choice.value}
            type="button"
            aria-pressed={media === choice.value}
            onClick={() => live.patch({ media: choice.value })}
          >
            {choice.label}
          </button>
        ))}
      </div>
      {media !== 'photo' && place && !location && (
        <>
          <p className="props-title">Brak lokalizacji — przypnij miejsce na mapie</p>
          <button
            type="button"
            aria-label="Przypnij na mapie (podgląd)"
            aria-expanded={pinOpen}
            onClick={() => setPinOpen((open) => !open)}
          >
            Przypnij na mapie
          </button>
          {pinOpen && <PinOnMapList placeId={place.id} />}
        </>
      )}
      {media !== 'photo' && basemap && (
        <>
          <label className="place-map-zoom">
            Zoom
            <input
              type="range"
              aria-label="Zoom"
              min={MIN_FIT_ZOOM}
              max={placeMapMaxZoom(basemap)}
              step={0.1}
              value={placeMapZoom(element, basemap)}
              onChange={(event) => live.patch({ mapZoom: Number(event.target.value) }, true)}
              onPointerUp={endLive}
              onKeyUp={endLive}
              onBlur={endLive}
            />
          </label>
          {basemap.styles.length > 0 && (
            <label>
              Styl
              <select
                value={shownMapStyle(basemap, element.mapStyle)}
                onChange={(event) => live.patch({ mapStyle: event.target.value })}
              >
                {basemap.styles.map((style) => (
                  <option key={style.id} value={style.id}>
                    {style.label}
                  </option>
                ))}
              </select>
            </label>
          )}
        </>
      )}
    </>
  );
}
