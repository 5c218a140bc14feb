// What a chronicle export is made of: where it comes from, what the user chose
// in the export dialog, and the rows of text it prints.
import type { ChronicleFilter } from '../model/boardRecords';
import { dateTimeParts } from '../model/dateTime';
import { currentTimelines } from '../model/docStores';
import { placeDisplayName } from '../model/placeVocabulary';
import { getOwn, personDisplayName } from '../model/recordHelpers';
import { caseEventsStore } from '../registry/caseEventsStore';
import { formatWhen } from '../registry/formatWhen';
import { personsStore } from '../registry/personsStore';
import { placesStore } from '../registry/placesStore';
import { chronicleRows } from './chronicleRows';

/** A chronicle to export: a chronicle card's settings, or a whole case from the events drawer. */
export interface ChronicleSource {
  caseId: string;
  title: string;
  filter: ChronicleFilter;
  includeTimelines: boolean;
}

export type ChronicleFormat = 'pdf' | 'png';

export interface ChronicleExportOptions {
  format: ChronicleFormat;
  /** Images only. */
  dpi?: 150 | 300;
  landscape: boolean;
  includeNotes: boolean;
  from?: number;
  to?: number;
}

export interface ChronicleDocRow {
  when: string;
  where: string;
  who: string;
  title: string;
  description: string;
  notes?: string;
}

export interface ChronicleDoc {
  caseName: string;
  title: string;
  generatedAt: Date;
  rows: ChronicleDocRow[];
  landscape: boolean;
  includeNotes: boolean;
}

/** The source's filter narrowed by the dialog's range: the range never widens it. */
export function narrowedFilter(filter: ChronicleFilter, range: { from?: number; to?: number }): ChronicleFilter {
  const next: ChronicleFilter = { ...filter };
  if (range.from !== undefined) next.from = filter.from === undefined ? range.from : Math.max(filter.from, range.from);
  if (range.to !== undefined) next.to = filter.to === undefined ? range.to : Math.min(filter.to, range.to);
  return next;
}

/** The rows of the chronicle as the card lists them, each as the texts of its cells. */
export function chronicleDocRows(src: ChronicleSource, range: { from?: number; to?: number }): ChronicleDocRow[] {
  const events = caseEventsStore.getState().events;
  const persons = personsStore.getState().persons;
  const places = placesStore.getState().places;
  const rows = chronicleRows(
    src.caseId,
    { events, timelines: src.includeTimelines ? currentTimelines() : {} },
    narrowedFilter(src.filter, range),
    src.includeTimelines,
  );
  return rows.map((row) => {
    const place = row.placeId === null ? undefined : getOwn(places, row.placeId);
    const who = row.personIds.flatMap((id) => {
      const person = getOwn(persons, id);
      return person === undefined ? [] : [personDisplayName(person)];
    });
    const docRow: ChronicleDocRow = {
      when: formatWhen(row.start, row.end, dateTimeParts),
      where: place === undefined ? '' : placeDisplayName(place),
      who: who.join(', '),
      title: row.title,
      description: row.description,
    };
    const event = row.kind === 'event' && row.eventId !== undefined ? getOwn(events, row.eventId) : undefined;
    if (event !== undefined) docRow.notes = event.notes;
    return docRow;
  });
}
