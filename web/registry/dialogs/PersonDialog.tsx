// The dialog of one person of the registry, following the person dialog's store.
import { getOwn } from '../../model/recordHelpers';
import { usePersons } from '../personsStore';
import { closePersonDialog, usePersonDialogStore } from '../recordDialogStores';
import { PersonForm } from '../forms/PersonForm';
import { RecordDialogFrame } from './RecordDialogFrame';
import { useCloseWhenGone } from './useCloseWhenGone';

export function PersonDialog() {
  const openId = usePersonDialogStore((s) => s.openId);
  const fresh = usePersonDialogStore((s) => s.fresh);
  const person = usePersons((s) => getOwn(s.persons, openId));
  useCloseWhenGone(openId, person !== undefined, closePersonDialog);
  if (openId === null || person === undefined) return null;
  return (
    <RecordDialogFrame kind="person" id={openId} fresh={fresh}>
      <PersonForm key={openId} person={person} autoFocus />
    </RecordDialogFrame>
  );
}
