import { EventsDrawer } from '../registry/events/EventsDrawer';
import { ActivityDrawer } from './activity/ActivityDrawer';
import { CasesDrawer } from './cases/CasesDrawer';
import type { DrawerId } from '../ui/drawers';

/**
 * The body of a drawer. The library tabs each come with their own feature;
 * until then those drawers show their frame with its title only.
 */
export function DrawerContent({ id }: { id: DrawerId }) {
  if (id === 'cases') return <CasesDrawer />;
  if (id === 'activity') return <ActivityDrawer />;
  if (id === 'events') return <EventsDrawer />;
  return <div className="drawer-empty" data-drawer-content={id} />;
}
