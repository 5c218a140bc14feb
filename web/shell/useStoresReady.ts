import { useMaps } from '../maps/mapsStore';
import { useWorkspace } from '../model/workspaceStore';
import { useCaseEvents } from '../registry/caseEventsStore';
import { useLinks } from '../registry/links/linksStore';
import { usePersons } from '../registry/personsStore';
import { usePlaces } from '../registry/placesStore';
import { useTimelines } from '../timelines/timelinesStore';

/**
 * Whether the stores the interface waits for are ready: workspace, persons,
 * maps, timelines, links, places and case events.
 * The cell-tower station store is never waited for.
 */
export function useStoresReady(): boolean {
  const workspace = useWorkspace((s) => s.ready);
  const persons = usePersons((s) => s.ready);
  const places = usePlaces((s) => s.ready);
  const events = useCaseEvents((s) => s.ready);
  const links = useLinks((s) => s.ready);
  const maps = useMaps((s) => s.ready);
  const timelines = useTimelines((s) => s.ready);
  return workspace && persons && places && events && links && maps && timelines;
}
