// The one place where a stored case event enters the page: the events
// store's load and the archive import pass every event through
// `readCaseEvent`. Its fields are read through the record schema one by one:
// times clamped, the person list made unique, an end kept only after its
// start; a field the schema refuses (a person list stored as a text, a title
// that is not a text) is held and written back with the event (see
// model/heldParts.ts) while the page reads a safe value in its place. An
// event without an id or a case is refused and stays in the database
// untouched. Nothing is written back by the reading.
import { isStoredEntry, RecordDraft, textOf } from '../model/entryReading';
import { enteringRecords } from '../model/enteringRecords';
import type { HeldParts, HeldRecords } from '../model/heldParts';
import { MAX_PERSONS_PER_EVENT } from '../model/limits';
import type { CaseEvent } from '../model/registryRecords';
import { finiteNumber, idList, idText, longText, nameText, time } from '../model/schemaRules';
import { normalizeCaseEvent } from './caseEvents';

export type CaseEventRead =
  | { ok: true; event: CaseEvent; held: HeldParts; heldFields: string[] }
  | { ok: false; id: string | null; caseId: string | null; name: string };

/** The event as the page uses it, or its refusal. Never throws on a stored value of any shape. */
export function readCaseEvent(stored: unknown): CaseEventRead {
  if (!isStoredEntry(stored)) return { ok: false, id: null, caseId: null, name: '' };
  const id = typeof stored.id === 'string' ? stored.id : null;
  const caseId = typeof stored.caseId === 'string' ? stored.caseId : null;
  if (id === null || caseId === null) return { ok: false, id, caseId, name: textOf(stored.title) };

  const draft = new RecordDraft(stored);
  draft.field('title', nameText, '');
  draft.field('start', time.nullable(), null);
  draft.field('end', time.nullable(), null);
  draft.field('placeId', idText.nullable(), null);
  draft.field('personIds', idList(MAX_PERSONS_PER_EVENT), []);
  draft.field('description', longText, '');
  draft.field('notes', longText, '');
  draft.field('photoImageId', idText.nullable(), null);
  draft.field('createdAt', finiteNumber, 0);
  draft.field('updatedAt', finiteNumber, 0);
  const event = normalizeCaseEvent(draft.result() as unknown as CaseEvent);
  return { ok: true, event, held: draft.held, heldFields: draft.heldFields() };
}

/** Every event of a load, as the page uses them; the refused ones left out, what was held noted in `held`. */
export function enteringCaseEvents(stored: readonly unknown[], source: string, held?: HeldRecords): CaseEvent[] {
  return enteringRecords('event', stored, source, held, (record) => {
    const read = readCaseEvent(record);
    if (!read.ok) return read;
    const { event } = read;
    const partial = { id: event.id, caseId: event.caseId, name: event.title, skipped: 0, heldFields: read.heldFields };
    return { ok: true, record: event, held: read.held, read: partial };
  });
}
