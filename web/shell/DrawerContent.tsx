import type { DrawerId } from './drawers';

/**
 * The body of a drawer. The case drawer, the library tabs, the events drawer
 * and the activity drawer each come with their own feature; until then the
 * drawer shows its frame with its title only.
 */
export function DrawerContent({ id }: { id: DrawerId }) {
  return <div className="drawer-empty" data-drawer-content={id} />;
}
