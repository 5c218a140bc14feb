// A new case event, opened in its dialog as a fresh record.
import type { CaseEvent } from '../model/registryRecords';
import { MAX_EVENTS_PER_CASE } from '../model/limits';
import { workspaceStore } from '../model/workspaceStore';
import { caseEventsStore } from './caseEventsStore';
import { openEventEditor } from './recordDialogStores';

export const EVENT_LIMIT_MESSAGE = `Osiągnięto limit ${MAX_EVENTS_PER_CASE} wydarzeń w quovrach.`;

export interface CreateEventOptions {
  /** Open the new event's dialog; default true. */
  open?: boolean;
}

/**
 * Creates a case event and, unless told not to, opens its dialog as a fresh
 * record. At the case's event limit: the limit toast, nothing added, null.
 */
export function createEventAndOpen(
  caseId: string,
  patch: Partial<CaseEvent> = {},
  { open = true }: CreateEventOptions = {},
): string | null {
  const id = caseEventsStore.getState().createEvent(caseId, patch);
  if (id === null) {
    workspaceStore.getState().toast('error', EVENT_LIMIT_MESSAGE);
    return null;
  }
  if (open) openEventEditor(id, {});
  return id;
}
