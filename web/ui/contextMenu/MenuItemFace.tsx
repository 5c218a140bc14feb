import { ICON_SIZE_LIST, ICONS } from '../icons';
import type { ContextMenuAction, ContextMenuSubmenu } from './contextMenuStore';

/** What every item shows: its icon or swatch, its label, its keys and a submenu's chevron. */
export function MenuItemFace({ item }: { item: ContextMenuAction | ContextMenuSubmenu }) {
  const Icon = item.icon ? ICONS[item.icon] : null;
  const keys = 'keys' in item ? item.keys : undefined;
  return (
    <>
      <span className="ctx-ico">
        {item.swatch ? (
          <span className="ctx-swatch" style={{ background: item.swatch }} />
        ) : Icon ? (
          <Icon size={ICON_SIZE_LIST} stroke={1.75} aria-hidden="true" />
        ) : null}
      </span>
      <span className="ctx-label">{item.label}</span>
      {keys ? <span className="ctx-keys">{keys}</span> : null}
      {'submenu' in item ? <ICONS.chevronRight size={ICON_SIZE_LIST} stroke={1.75} aria-hidden="true" /> : null}
    </>
  );
}
