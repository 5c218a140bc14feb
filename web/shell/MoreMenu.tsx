import { Fragment, useEffect, useId, useRef, useState } from 'react';
import { useActiveDocument } from '../model/activeDocumentStore';
import { useWorkspace } from '../model/workspaceStore';
import { getCommands, type Command } from './commandList';
import { IconButton } from '../ui/IconButton';
import { ICONS } from '../ui/icons';
import { onPaletteOpen } from '../ui/paletteStore';
import { usePresenting } from '../board/presentation/presentationStore';
import { THEME_IDS, THEMES } from '../ui/themes';
import { usePngExportActive } from '../board/usePngExportActive';
import { useTheme } from '../ui/useTheme';

/** Command ids the menu lists, in the command list's order. */
export const MORE_MENU_COMMANDS = ['export.case', 'export.all', 'import', 'export.png', 'view.minimap', 'view.present'] as const;

const MORE_MENU_IDS: ReadonlySet<string> = new Set(MORE_MENU_COMMANDS);

const COMMAND_TITLES: Readonly<Record<string, string>> = {
  'export.all': 'Pełna kopia zapasowa: wszystkie quovra, mapy, osoby i stacje BTS',
};

/** The menu's commands, rebuilt whenever what their enabled rules read changes. */
function useMenuCommands(): Command[] {
  useActiveDocument();
  useWorkspace((s) => s.activeBoardId);
  usePresenting();
  usePngExportActive();
  return getCommands().filter((command) => MORE_MENU_IDS.has(command.id));
}

/**
 * The "Więcej" menu of the top bar: the export, import and view commands, the
 * station check box of the case export and the theme choice.
 */
export function MoreMenu() {
  const [open, setOpen] = useState(false);
  const [withBts, setWithBts] = useState(false);
  const wrapRef = useRef<HTMLDivElement | null>(null);
  const buttonRef = useRef<HTMLButtonElement | null>(null);
  const themeLabelId = useId();
  const { theme, setTheme } = useTheme();
  const commands = useMenuCommands();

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

  const btsCheck = (
    <label className="menu-check">
      <input type="checkbox" checked={withBts} onChange={(event) => setWithBts(event.target.checked)} />
      Dołącz stacje BTS
    </label>
  );
  const hasCaseExport = commands.some((command) => command.id === 'export.case');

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
          {hasCaseExport ? null : btsCheck}
          {commands.map((command) => (
            <Fragment key={command.id}>
              <button
                type="button"
                role="menuitem"
                disabled={!command.enabled()}
                title={COMMAND_TITLES[command.id]}
                onClick={() => {
                  setOpen(false);
                  command.run({ bts: withBts });
                }}
              >
                {command.label}
              </button>
              {command.id === 'export.case' ? btsCheck : null}
            </Fragment>
          ))}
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
