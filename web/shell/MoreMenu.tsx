import { useEffect, useId, useRef, useState } from 'react';
import { IconButton } from './IconButton';
import { ICONS } from './icons';
import { onPaletteOpen } from './palette/paletteStore';
import { THEME_IDS, THEMES } from './themes';
import { useTheme } from './useTheme';

/** Command ids the menu lists, in the command list's order. */
export const MORE_MENU_COMMANDS = ['export.case', 'export.all', 'import', 'export.png', 'view.minimap', 'view.present'] as const;

/**
 * The "Więcej" menu of the top bar. The command items come with the command
 * list; the menu holds the station check box and the theme choice already.
 */
export function MoreMenu() {
  const [open, setOpen] = useState(false);
  const [withBts, setWithBts] = useState(false);
  const wrapRef = useRef<HTMLDivElement | null>(null);
  const buttonRef = useRef<HTMLButtonElement | null>(null);
  const themeLabelId = useId();
  const { theme, setTheme } = useTheme();

  // The menu never stays open under the command palette.
  useEffect(() => onPaletteOpen(() => setOpen(false)), []);

  useEffect(() => {
    if (!open) return undefined;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      setOpen(false);
      buttonRef.current?.focus();
    };
    const onPointerDown = (event: PointerEvent) => {
      if (event.target instanceof Node && wrapRef.current?.contains(event.target)) return;
      setOpen(false);
    };
    document.addEventListener('keydown', onKeyDown, true);
    document.addEventListener('pointerdown', onPointerDown, true);
    return () => {
      document.removeEventListener('keydown', onKeyDown, true);
      document.removeEventListener('pointerdown', onPointerDown, true);
    };
  }, [open]);

  return (
    <div className="menu-wrap" ref={wrapRef}>
      <IconButton
        ref={buttonRef}
        label="Więcej"
        tooltip="Więcej — eksport, import, widok, motyw"
        icon={ICONS.more}
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={() => setOpen((value) => !value)}
      />
      {open ? (
        <div className="menu" role="menu" data-testid="export-menu">
          <label className="menu-check">
            <input type="checkbox" checked={withBts} onChange={(event) => setWithBts(event.target.checked)} />
            Dołącz stacje BTS
          </label>
          <div className="menu-sep" role="separator" />
          <div className="menu-label" id={themeLabelId}>
            Motyw ▸
          </div>
          <div role="group" aria-labelledby={themeLabelId}>
            {THEME_IDS.map((id) => (
              <button
                key={id}
                type="button"
                role="menuitemradio"
                aria-checked={theme.id === id}
                onClick={() => {
                  setOpen(false);
                  setTheme(id);
                }}
              >
                {THEMES[id].label}
              </button>
            ))}
          </div>
        </div>
      ) : null}
    </div>
  );
}
