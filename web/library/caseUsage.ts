// Which persons and places a case uses: its cards, threads, mentions and the
// places its maps list. The case events themselves do not count.
import { placeIdOfItem } from '../model/activityText';
import type { AnnotationFields, Board } from '../model/boardRecords';
import type { MapDocument, Timeline } from '../model/registryRecords';

export interface CaseUsage {
  persons: ReadonlySet<string>;
  places: ReadonlySet<string>;
}

type Boards = Readonly<Record<string, Pick<Board, 'caseId' | 'elements'>>>;
type Maps = Readonly<Record<string, Pick<MapDocument, 'caseId' | 'shapes' | 'placeIds'>>>;
type Timelines = Readonly<Record<string, Pick<Timeline, 'caseId' | 'events'>>>;

interface Cached {
  caseId: string;
  boards: Boards;
  maps: Maps;
  timelines: Timelines;
  usage: CaseUsage;
}

// The last result; the record maps are replaced on every change, so identity tells a stale one.
let last: Cached | null = null;

export function caseUsage(caseId: string, boards: Boards, maps: Maps, timelines: Timelines): CaseUsage {
  if (last && last.caseId === caseId && last.boards === boards && last.maps === maps && last.timelines === timelines) {
    return last.usage;
  }
  const persons = new Set<string>();
  const places = new Set<string>();
  const annotated = (fields: AnnotationFields) => {
    fields.mentions?.forEach((id) => persons.add(id));
    fields.places?.forEach((id) => places.add(id));
  };
  const itemPlace = (item: string | undefined) => {
    const placeId = item === undefined ? null : placeIdOfItem(item);
    if (placeId !== null) places.add(placeId);
  };

  for (const board of Object.values(boards)) {
    if (board.caseId !== caseId) continue;
    for (const element of board.elements) {
      if (element.kind === 'person') persons.add(element.personId);
      else if (element.kind === 'placeCard') places.add(element.placeId);
      else if (element.kind === 'connection') {
        itemPlace(element.fromItem);
        itemPlace(element.toItem);
      }
      annotated(element);
    }
  }
  for (const map of Object.values(maps)) {
    if (map.caseId !== caseId) continue;
    map.shapes.forEach(annotated);
    map.placeIds?.forEach((id) => places.add(id));
  }
  for (const timeline of Object.values(timelines)) {
    if (timeline.caseId === caseId) timeline.events.forEach(annotated);
  }

  const usage: CaseUsage = { persons, places };
  last = { caseId, boards, maps, timelines, usage };
  return usage;
}
