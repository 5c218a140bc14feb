// The dialog of one place of the registry, following the place dialog's store.
import { getOwn } from '../../model/recordHelpers';
import { usePlaces } from '../placesStore';
import { closePlaceDialog, usePlaceDialogStore } from '../recordDialogStores';
import { PlaceForm } from '../forms/PlaceForm';
import { RecordDialogFrame } from './RecordDialogFrame';
import { useCloseWhenGone } from './useCloseWhenGone';

export function PlaceDialog() {
  const openId = usePlaceDialogStore((s) => s.openId);
  const fresh = usePlaceDialogStore((s) => s.fresh);
  const place = usePlaces((s) => getOwn(s.places, openId));
  useCloseWhenGone(openId, place !== undefined, closePlaceDialog);
  if (openId === null || place === undefined) return null;
  return (
    <RecordDialogFrame kind="place" id={openId} fresh={fresh}>
      <PlaceForm key={openId} place={place} autoFocus />
    </RecordDialogFrame>
  );
}
