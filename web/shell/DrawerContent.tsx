import { EventsDrawer } from '../registry/events/EventsDrawer';
import { LibraryTab } from '../library/LibraryTab';
import { ActivityDrawer } from './activity/ActivityDrawer';
import { CasesDrawer } from './cases/CasesDrawer';
import type { DrawerId } from '../ui/drawers';

/** The body of a drawer. */
export function DrawerContent({ id }: { id: DrawerId }) {
  if (id === 'cases') return <CasesDrawer />;
  if (id === 'activity') return <ActivityDrawer />;
  if (id === 'events') return <EventsDrawer />;
  return <LibraryTab tab={id} />;
}
