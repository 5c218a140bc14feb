import { ContextMenu } from './ContextMenu';
import { useContextMenu, type ContextMenuModel } from './contextMenuStore';

// Every menu object the store holds gets its own identity, so each opening
// mounts a fresh menu (fresh placement and focus), even over one already shown.
const identities = new WeakMap<ContextMenuModel, number>();
let lastIdentity = 0;

function identityOf(menu: ContextMenuModel): number {
  let identity = identities.get(menu);
  if (identity === undefined) {
    lastIdentity += 1;
    identity = lastIdentity;
    identities.set(menu, identity);
  }
  return identity;
}

/** Shows the page's context menu while the store holds one. */
export function ContextMenuHost() {
  const menu = useContextMenu();
  return menu ? <ContextMenu key={identityOf(menu)} x={menu.x} y={menu.y} items={menu.items} /> : null;
}
