// Reading "manifest.json": the header, the record schemas, then the rules on ids.
import { archiveSchema, type ArchiveData, type ArchiveManifest } from './archiveSchema';
import {
  DAMAGED_ARCHIVE_MESSAGE,
  ImportError,
  NEWER_VERSION_MESSAGE,
  NOT_AN_ARCHIVE_MESSAGE,
} from './importError';
import { isJsonObject } from '../model/schemaRules';

const ids = (records: readonly { id: string }[]): string[] => records.map((r) => r.id);

/** Whether no id repeats within the group; the group's ids join `seen` and must not be in it yet. */
function addDisjoint(seen: Set<string>, group: readonly string[]): boolean {
  const own = new Set<string>();
  for (const id of group) {
    if (own.has(id) || seen.has(id)) return false;
    own.add(id);
  }
  for (const id of own) seen.add(id);
  return true;
}

function hasNoRepeats(group: readonly string[]): boolean {
  return new Set(group).size === group.length;
}

/**
 * Cases, boards, images and board elements may share ids across these four
 * kinds, never within one; every later group is disjoint from all before it.
 */
export function archiveIdsAreSound(data: ArchiveData): boolean {
  const caseIds = ids(data.cases);
  const boardIds = ids(data.boards);
  const imageIds = ids(data.images);
  const elementIds = data.boards.flatMap((board) => ids(board.elements));
  const first = [caseIds, boardIds, imageIds, elementIds];
  if (!first.every(hasNoRepeats)) return false;
  const seen = new Set(first.flat());
  const mapGroup = [
    ...ids(data.maps),
    ...data.maps.flatMap((map) => ids(map.shapes)),
    ...ids(data.btsStations ?? []),
  ];
  const timelineGroup = [
    ...ids(data.timelines),
    ...data.timelines.flatMap((timeline) => ids(timeline.events)),
    ...ids(data.links),
  ];
  const later = [ids(data.persons), mapGroup, timelineGroup, ids(data.places), ids(data.events), ids(data.media)];
  return later.every((group) => addDisjoint(seen, group));
}

/**
 * The validated, normalised manifest, or an `ImportError` with one of the
 * three messages. Place locations are clamped into the basemap table loaded
 * at the time of the call: the caller loads it first.
 */
export function parseArchiveManifest(value: unknown): ArchiveManifest {
  if (!isJsonObject(value) || value.format !== 'quovrant') throw new ImportError(NOT_AN_ARCHIVE_MESSAGE);
  const parsed = archiveSchema.safeParse(value);
  if (!parsed.success) {
    const newer = typeof value.version === 'number' && value.version > 1;
    throw new ImportError(newer ? NEWER_VERSION_MESSAGE : DAMAGED_ARCHIVE_MESSAGE);
  }
  if (!archiveIdsAreSound(parsed.data.data)) throw new ImportError(DAMAGED_ARCHIVE_MESSAGE);
  return parsed.data;
}
