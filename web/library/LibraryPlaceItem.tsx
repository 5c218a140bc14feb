// A place of the places drawer: its icon, name that opens the place, its
// category and what can be done with it on maps; it drags as the place.
import type { MapDocument, Place } from '../model/registryRecords';
import { getOwn } from '../model/recordHelpers';
import { PLACE_CATEGORY_LABELS, placeDisplayName, placeIcon } from '../model/placeVocabulary';
import { mapListsPlace } from '../maps/placeMembership';
import { dropPlaceOnMap, pickMapForPlace, showPlaceOnCaseMap } from '../maps/placeNavigation';
import { insertLibraryPlace } from '../registry/libraryInsert';
import { openPlaceDialog } from '../registry/recordDialogStores';
import { useConfirm } from '../ui/ConfirmProvider';
import { DND_PLACE, startLibraryDrag } from '../ui/dragTypes';
import { InsertButton } from './InsertButton';
import { insertAtViewCenter } from './insertAtViewCenter';

export const ADD_TO_MAP = 'Dodaj do tej mapy';
export const ALREADY_ON_MAP = 'Już jest na tej mapie';
export const SHOW_ON_MAP = 'Pokaż na mapie';
export const NO_LOCATION = 'Miejsce nie ma lokalizacji';
export const NO_CASE_MAP = 'Brak mapy quovr z tym podkładem';

export interface LibraryPlaceItemProps {
  place: Place;
  canInsert: boolean;
  /** The open map document, if a map is open. */
  openMap: MapDocument | undefined;
  caseId: string | null;
  maps: Readonly<Record<string, MapDocument>>;
}

export function LibraryPlaceItem({ place, canInsert, openMap, caseId, maps }: LibraryPlaceItemProps) {
  const confirm = useConfirm();
  const name = placeDisplayName(place);
  const category = getOwn(PLACE_CATEGORY_LABELS, place.category) ?? '';
  const canAdd = openMap !== undefined && !mapListsPlace(openMap, place.id);
  const target = pickMapForPlace(place, caseId, maps, openMap?.id ?? null);
  const showTitle = !place.location ? NO_LOCATION : target === null ? NO_CASE_MAP : SHOW_ON_MAP;
  return (
    <li className="lib-place" draggable onDragStart={(drag) => startLibraryDrag(drag.dataTransfer, DND_PLACE, place.id)}>
      <span className="lib-place-icon" role="img" aria-label={category} title={category}>
        {placeIcon(place)}
      </span>
      <span className="lib-person-text">
        <button type="button" className="lib-link" onClick={() => openPlaceDialog(place.id)}>
          {name}
        </button>
        <small>{category}</small>
        <span className="lib-place-actions">
          {openMap !== undefined && (
            <button
              type="button"
              className="lib-mini"
              aria-label={`${ADD_TO_MAP}: ${name}`}
              title={canAdd ? ADD_TO_MAP : ALREADY_ON_MAP}
              disabled={!canAdd}
              onClick={() => void dropPlaceOnMap(openMap.id, place.id, openMap.view.center, confirm)}
            >
              {ADD_TO_MAP}
            </button>
          )}
          <button
            type="button"
            className="lib-mini"
            aria-label={`${SHOW_ON_MAP}: ${name}`}
            title={showTitle}
            disabled={target === null}
            onClick={() => showPlaceOnCaseMap(place, caseId)}
          >
            {SHOW_ON_MAP}
          </button>
        </span>
      </span>
      <InsertButton
        label={`Wstaw miejsce ${name}`}
        disabled={!canInsert}
        onInsert={() => insertAtViewCenter(insertLibraryPlace, place.id)}
      />
    </li>
  );
}
