// The places drawer: every registry place, searched by name, description and
// category, filtered by the case and by category, with the map of them all.
import { useState } from 'react';
import { createPortal } from 'react-dom';
import { setPlaceFilter, useLibrary } from '../media/libraryStore';
import { useActiveDocument } from '../model/activeDocumentStore';
import { MAX_PLACES } from '../model/limits';
import { PLACE_CATEGORIES, PLACE_CATEGORY_LABELS } from '../model/placeVocabulary';
import { getOwn } from '../model/recordHelpers';
import type { PlaceCategory } from '../model/registryRecords';
import { useMaps } from '../model/useDocRecords';
import { AllPlacesMapDialog } from '../maps/AllPlacesMapDialog';
import { placesStore, usePlaces } from '../registry/placesStore';
import { openPlaceDialog } from '../registry/recordDialogStores';
import { useOpenDocCase } from '../registry/useOpenDocCase';
import { filterPlaces } from './libraryFilters';
import { LibraryFrame, useCanInsert } from './LibraryFrame';
import { LibraryPlaceItem } from './LibraryPlaceItem';
import { searchPlaces } from './librarySearch';
import { OnlyCaseRow } from './OnlyCaseRow';
import { useCaseUsage } from './useCaseUsage';

export const PLACES_CASE_TIP = 'Tylko miejsca z tych quovr (karty, !, nitki, miejsca na mapach quovr)';

function newPlace(): void {
  const id = placesStore.getState().createPlace();
  // Cancelling the dialog of a fresh record discards it.
  if (id !== null) openPlaceDialog(id, {});
}

const isCategory = (value: string): value is PlaceCategory => (PLACE_CATEGORIES as readonly string[]).includes(value);

export function PlacesLibrary() {
  const [query, setQuery] = useState('');
  const [showAll, setShowAll] = useState(false);
  const places = usePlaces((s) => s.places);
  const filter = useLibrary((s) => s.placeFilter);
  const caseId = useOpenDocCase();
  const usage = useCaseUsage(caseId);
  const canInsert = useCanInsert();
  const maps = useMaps();
  const openMapId = useActiveDocument((s) => (s.doc?.kind === 'map' ? s.doc.id : null));
  const openMap = getOwn(maps, openMapId);
  const all = Object.values(places);
  const isFull = all.length >= MAX_PLACES;

  const effective = caseId === null ? { ...filter, onlyCase: false } : filter;
  const listed = searchPlaces(filterPlaces(all, effective, usage.places), query);

  const top = (
    <>
      <div className="lib-filters">
        <OnlyCaseRow
          caseId={caseId}
          onlyCase={filter.onlyCase}
          caseTip={PLACES_CASE_TIP}
          count={listed.length}
          onChange={(onlyCase) => setPlaceFilter({ onlyCase })}
        />
        <select
          aria-label="Kategoria"
          value={filter.category}
          onChange={(choice) => setPlaceFilter({ category: isCategory(choice.target.value) ? choice.target.value : '' })}
        >
          <option value="">Wszystkie</option>
          {PLACE_CATEGORIES.map((category) => (
            <option key={category} value={category}>
              {PLACE_CATEGORY_LABELS[category]}
            </option>
          ))}
        </select>
      </div>
      <button type="button" disabled={isFull} title={isFull ? `Limit ${MAX_PLACES} miejsc` : undefined} onClick={newPlace}>
        + Nowe miejsce
      </button>
      <button type="button" onClick={() => setShowAll(true)}>
        Mapa wszystkich miejsc
      </button>
      {/* Over the whole window, not held inside the drawer. */}
      {showAll && createPortal(<AllPlacesMapDialog onClose={() => setShowAll(false)} />, document.body)}
    </>
  );

  return (
    <LibraryFrame query={query} onQuery={setQuery} top={top}>
      <ul className="lib-list" aria-label="Miejsca">
        {listed.map((place) => (
          <LibraryPlaceItem key={place.id} place={place} canInsert={canInsert} openMap={openMap} caseId={caseId} maps={maps} />
        ))}
      </ul>
    </LibraryFrame>
  );
}
