// The map's side panel for one selected place: its form, the area's style,
// the links of its pin on this map, and hiding, unlocating or deleting it,
// each a step of the map's history.
import { mapEditorStore } from '../../maps/mapEditorStore';
import { clearPlaceLocation, deletePlaceFromMap, hidePlacesOnMap } from '../../maps/placeCommands';
import type { MapDocument } from '../../model/registryRecords';
import { placeDisplayName } from '../../model/placeVocabulary';
import { useConfirm } from '../../ui/ConfirmProvider';
import { SidePanel } from '../../ui/SidePanel';
import { LinksSection } from '../fields/LinksSection';
import { PanelSection } from '../fields/PanelSection';
import { usePlaces } from '../placesStore';
import { PlaceAreaStyle } from './PlaceAreaStyle';
import { PlaceForm } from './PlaceForm';

export function PlacePropertiesPanel({ map, placeId }: { map: MapDocument; placeId: string }) {
  const place = usePlaces((s) => s.places[placeId]);
  const confirm = useConfirm();
  if (!place) return null;
  const deselect = () => mapEditorStore.getState().setSelection([]);
  const remove = async () => {
    const question = `Usunąć miejsce „${placeDisplayName(place)}” z kartoteki? Zniknie ze wszystkich map.`;
    if (!(await confirm(question))) return;
    deletePlaceFromMap(map.id, place.id);
    deselect();
  };
  return (
    <SidePanel title="Właściwości miejsca" className="place-props">
      <PanelSection title="Miejsce">
        <PlaceForm key={place.id} place={place} locationActions={false} />
      </PanelSection>
      {place.location?.area && (
        <PanelSection title="Obszar">
          <PlaceAreaStyle mapId={map.id} placeId={place.id} />
        </PanelSection>
      )}
      <PanelSection title="Powiązania">
        <LinksSection self={{ type: 'mapShape', docId: map.id, itemId: `place:${place.id}` }} />
      </PanelSection>
      <div className="props-actions">
        <button
          type="button"
          title="Miejsce zostaje w kartotece i na innych mapach"
          onClick={() => {
            hidePlacesOnMap(map.id, [place.id]);
            deselect();
          }}
        >
          Ukryj na tej mapie
        </button>
        <button type="button" disabled={!place.location} onClick={() => clearPlaceLocation(map.id, place.id)}>
          Usuń lokalizację
        </button>
        <button type="button" className="danger" onClick={() => void remove()}>
          Usuń miejsce
        </button>
      </div>
    </SidePanel>
  );
}
