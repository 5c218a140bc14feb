// The record model's conversions of older records, run over what the folder
// loader read: markers and areas become places, dated tags become case
// events (only in a folder without any case event), and the tags go.
import { convertDatedTagsToEvents, mergeDatedTagConversion, stripDatedTags } from '../model/migrations/datedTagConversion';
import { convertMarkersToPlaces, mergeMarkerConversion } from '../model/migrations/markerConversion';
import type { FolderTables } from './folderTables';

export function convertLoadedTables(tables: FolderTables): FolderTables {
  const read = {
    cases: tables.cases,
    boards: tables.boards,
    maps: tables.maps,
    timelines: tables.timelines,
    links: tables.links,
    persons: tables.persons,
    places: tables.places,
    events: tables.events,
  };
  const markers = convertMarkersToPlaces(read);
  let data = { ...read, ...mergeMarkerConversion(read, markers) };
  if (read.events.length === 0) {
    const persons = new Set(read.persons.map((person) => person.id));
    const places = new Set(data.places.map((place) => place.id));
    const stays = convertDatedTagsToEvents(data, { person: (id) => persons.has(id), place: (id) => places.has(id) });
    data = mergeDatedTagConversion(data, stays);
  }
  data = stripDatedTags(data);
  return { ...tables, ...data };
}
