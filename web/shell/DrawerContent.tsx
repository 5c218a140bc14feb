import { CasesDrawer } from './cases/CasesDrawer';
import type { DrawerId } from './drawers';

/**
 * The body of a drawer. The library tabs, the events drawer and the activity
 * drawer each come with their own feature; until then those drawers show
 * their frame with its title only.
 */
export function DrawerContent({ id }: { id: DrawerId }) {
  if (id === 'cases') return <CasesDrawer />;
  return <div className="drawer-empty" data-drawer-content={id} />;
}
