import { EventsDrawer } from '../events/EventsDrawer';
import { LibraryTab } from '../library/LibraryTab';
import { ActivityDrawer } from './activity/ActivityDrawer';
import { CasesDrawer } from './cases/CasesDrawer';
import type { DrawerId } from '../ui/drawers';
import { DrawerErrorBoundary } from '../ui/DrawerErrorBoundary';

/** The body of a drawer; a failure in it shows its notice in the drawer and leaves the rest of the page working. */
export function DrawerContent({ id }: { id: DrawerId }) {
  return (
    <DrawerErrorBoundary key={id} name={id}>
      <DrawerBody id={id} />
    </DrawerErrorBoundary>
  );
}

function DrawerBody({ id }: { id: DrawerId }) {
  if (id === 'cases') return <CasesDrawer />;
  if (id === 'activity') return <ActivityDrawer />;
  if (id === 'events') return <EventsDrawer />;
  return <LibraryTab tab={id} />;
}
