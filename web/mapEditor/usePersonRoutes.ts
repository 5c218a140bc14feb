// The person routes of the open map: the rows of the routes panel, the routes
// of the ticked persons up to the filter time and the times of every stay
// counted for the map.
import { useMemo, useRef } from 'react';
import { getOwn, personDisplayName } from '../model/recordHelpers';
import type { MapDocument } from '../model/registryRecords';
import { useMapEditor } from '../maps/mapEditorStore';
import { useMapPlaces } from '../maps/mapPlaces';
import { countedStays, personRoutes, personStays, routeRows, type RouteRow, type Stay } from '../maps/personRoutes';
import type { PersonRoute } from '../maps/routeBadges';
import { useCaseEvents } from '../registry/caseEventsStore';
import { usePersons } from '../registry/personsStore';

export interface PersonRoutes {
  rows: RouteRow[];
  routes: PersonRoute[];
  stayTimes: number[];
}

const NO_STAYS: Stay[] = [];

/** The previous list while the new one holds the same entries. */
function useSameList<T>(list: T[]): T[] {
  const last = useRef(list);
  const old = last.current;
  if (old.length !== list.length || old.some((entry, i) => entry !== list[i])) last.current = list;
  return last.current;
}

export function usePersonRoutes(map: MapDocument | undefined, until: number | null): PersonRoutes {
  const events = useCaseEvents((state) => state.events);
  const persons = usePersons((state) => state.persons);
  const places = useMapPlaces();
  const ticked = useMapEditor((s) => s.routePersons);
  const caseId = map?.caseId ?? null;
  const stays = caseId === null ? NO_STAYS : personStays(caseId, events);
  // The map's place settings, not the map: drawing on it recomputes nothing here.
  const basemap = map?.basemap;
  const placeIds = map?.placeIds;
  const showAllPlaces = map?.showAllPlaces;
  const showPlaces = map?.showPlaces;
  const counted = useSameList(
    useMemo(() => {
      if (basemap === undefined) return NO_STAYS;
      const shown = { basemap, placeIds, showAllPlaces, showPlaces } as Parameters<typeof countedStays>[1];
      return countedStays(stays, shown, (id) => getOwn(persons, id) !== undefined, places);
    }, [stays, basemap, placeIds, showAllPlaces, showPlaces, persons, places]),
  );
  const rows = useMemo(
    () =>
      routeRows(counted, (id) => {
        const person = getOwn(persons, id);
        return person ? personDisplayName(person) : '';
      }),
    [counted, persons],
  );
  const routes = useMemo(() => personRoutes(rows, counted, ticked, places, until), [rows, counted, ticked, places, until]);
  const stayTimes = useMemo(() => counted.map((stay) => stay.time), [counted]);
  return { rows, routes, stayTimes };
}
