// The one place where a stored timeline enters the page: the timelines
// store's load and the archive import pass every timeline through
// `readTimeline`. What comes out is safe to lay out: its items are a list of
// items with times, texts and ends read through the record schemas, its
// categories a list of names and colours, its view a range with the span
// clamped as every time range is read (a view that cannot be read opens fitted
// to the items). What the reader cannot read is held and written back with
// the timeline (see model/heldParts.ts); a timeline without an id or a case,
// or whose items are not a list, is refused: it stays in the database
// untouched and the case drawer names it. Nothing is written back by the reading.
import { isStoredEntry, RecordDraft, textOf } from '../model/entryReading';
import { enteringRecords } from '../model/enteringRecords';
import type { HeldParts, HeldRecords } from '../model/heldParts';
import { DEFAULT_TIMELINE_CATEGORIES } from '../model/recordFactories';
import type { Timeline, TimelineItem } from '../model/registryRecords';
import { colorText, finiteNumber, nameText, timeRangeSchema } from '../model/schemaRules';
import { timelineItemSchema } from '../registry/timelineSchemas';
import { z } from 'zod';
import { fitTimelineView, todayRange } from './timelineViewOps';

export type TimelineRead =
  | { ok: true; timeline: Timeline; held: HeldParts; skipped: number; heldFields: string[] }
  | { ok: false; id: string | null; caseId: string | null; name: string };

const categorySchema = z.looseObject({ name: nameText, color: colorText });

/** The timeline as the page uses it, or its refusal. Never throws on a stored value of any shape. */
export function readTimeline(stored: unknown): TimelineRead {
  if (!isStoredEntry(stored)) return { ok: false, id: null, caseId: null, name: '' };
  const id = typeof stored.id === 'string' ? stored.id : null;
  const caseId = typeof stored.caseId === 'string' ? stored.caseId : null;
  const name = textOf(stored.name);
  if (id === null || caseId === null) return { ok: false, id, caseId, name };

  const draft = new RecordDraft(stored);
  if (!draft.list('events', timelineItemSchema)) return { ok: false, id, caseId, name };
  if (!draft.list('categories', categorySchema)) draft.field('categories', z.never(), DEFAULT_TIMELINE_CATEGORIES.map((category) => ({ ...category })));
  draft.field('name', nameText, 'Oś czasu');
  draft.field('createdAt', finiteNumber, 0);
  draft.field('updatedAt', finiteNumber, 0);
  const view = timeRangeSchema.safeParse(stored.view);
  if (view.success) draft.set('view', view.data);
  else draft.set('view', fitTimelineView(draft.get('events') as TimelineItem[]) ?? todayRange());
  const skipped = (draft.skipped.events ?? 0) + (draft.skipped.categories ?? 0);
  return { ok: true, timeline: draft.result() as unknown as Timeline, held: draft.held, skipped, heldFields: draft.heldFields() };
}

/**
 * Every timeline of a load, as the page uses them: the refused ones left out
 * and named in the case drawer, what was held noted in `held` for the writes.
 */
export function enteringTimelines(stored: readonly unknown[], source: string, held?: HeldRecords): Timeline[] {
  return enteringRecords('timeline', stored, source, held, (record) => {
    const read = readTimeline(record);
    if (!read.ok) return read;
    const { timeline } = read;
    const partial = { id: timeline.id, caseId: timeline.caseId, name: timeline.name, skipped: read.skipped, heldFields: read.heldFields };
    return { ok: true, record: timeline, held: read.held, read: partial };
  });
}
