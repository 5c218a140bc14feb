// Cancelling a record made just for its dialog: the record goes and leaves
// no trace in the activity log; a record with typed data goes only when the
// user agrees.
import { forgetActivity, withoutActivity } from '../../model/activityLog';
import type { ConfirmFn } from '../../ui/ConfirmProvider';
import type { FreshDraft } from '../recordDialogStores';
import { RECORD_KINDS, type RecordKind } from './recordKinds';

/**
 * Discards the fresh record `id` of its kind's dialog. An untouched record
 * (`updatedAt` still equal to `createdAt`) goes at once; otherwise the user is
 * asked, and a no keeps everything. Then the record is deleted without
 * activity, its activity entries are forgotten, the draft's `onCancel` runs and
 * the dialog closes, unless it shows another record by then. True when discarded.
 */
export async function discardDraft(kind: RecordKind, id: string, fresh: FreshDraft, confirm: ConfirmFn): Promise<boolean> {
  const info = RECORD_KINDS[kind];
  const record = info.find(id);
  if (record && record.updatedAt !== record.createdAt && !(await confirm(info.discardQuestion))) return false;
  withoutActivity(() => info.remove(id));
  forgetActivity(id);
  fresh.onCancel?.();
  if (info.dialog.getState().openId === id) info.close();
  return true;
}

/** Deletes the existing record `id` once the user agrees, closing its dialog. True when deleted. */
export async function deleteRecord(kind: RecordKind, id: string, confirm: ConfirmFn): Promise<boolean> {
  const info = RECORD_KINDS[kind];
  const question = info.deleteQuestion(id);
  if (question === null || !(await confirm(question))) return false;
  info.remove(id);
  if (info.dialog.getState().openId === id) info.close();
  return true;
}
