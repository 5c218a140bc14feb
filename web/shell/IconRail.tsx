import { IconButton } from '../ui/IconButton';
import { DRAWERS, type DrawerId } from '../ui/drawers';
import { ICONS } from '../ui/icons';
import { openPalette } from '../ui/paletteStore';
import { setHelpOpen } from '../ui/helpDialogStore';
import { toggleDrawer, useShell } from '../ui/shellStore';

const openHelp = () => setHelpOpen(true);

export const DRAWER_ICONS: Record<DrawerId, (typeof ICONS)[keyof typeof ICONS]> = {
  cases: ICONS.cases,
  images: ICONS.images,
  recordings: ICONS.recordings,
  persons: ICONS.persons,
  places: ICONS.places,
  events: ICONS.events,
  activity: ICONS.activity,
};

export interface IconRailProps {
  docked: DrawerId | null;
  onSettings: () => void;
}

/** The rail on the left: one button per drawer, then search, guide and settings. */
export function IconRail({ docked, onSettings }: IconRailProps) {
  const open = useShell((s) => s.open);
  return (
    <nav className="icon-rail" aria-label="Pasek ikon">
      <div className="rail-group">
        {DRAWERS.map((drawer) => (
          <IconButton
            key={drawer.id}
            className="rail-btn"
            data-drawer={drawer.id}
            label={drawer.label}
            keys={drawer.key}
            side="right"
            icon={DRAWER_ICONS[drawer.id]}
            aria-pressed={open === drawer.id || docked === drawer.id}
            onClick={() => toggleDrawer(drawer.id)}
          />
        ))}
      </div>
      <div className="rail-group">
        <IconButton
          className="rail-btn search-open"
          label="Szukaj"
          keys="Ctrl+K"
          side="right"
          icon={ICONS.search}
          aria-haspopup="dialog"
          onClick={openPalette}
        />
        <IconButton
          className="rail-btn help-open"
          label="Jak używać?"
          side="right"
          icon={ICONS.help}
          aria-haspopup="dialog"
          onClick={openHelp}
        />
        <IconButton
          className="rail-btn"
          label="Ustawienia"
          side="right"
          icon={ICONS.settings}
          aria-haspopup="dialog"
          onClick={onSettings}
        />
      </div>
    </nav>
  );
}
