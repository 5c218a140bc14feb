import { useEffect, useRef, useState, type MouseEvent } from 'react';
import { IconButton } from '../../ui/IconButton';
import { ICON_SIZE_LIST, ICONS } from '../../ui/icons';

export interface SubmenuEntry {
  label: string;
  checked: boolean;
  onSelect(): void;
}

export type OptionsItem =
  | { label: string; onSelect(): void }
  | { label: string; submenu: readonly SubmenuEntry[] };

export interface OptionsMenuProps {
  items: readonly OptionsItem[];
  /** The plus button "Dodaj do quovr" in place of "⋯". */
  add?: boolean;
}

/** A row's menu button with its list; a submenu unfolds inside the list. */
export function OptionsMenu({ items, add = false }: OptionsMenuProps) {
  const [open, setOpen] = useState(false);
  const [expanded, setExpanded] = useState<string | null>(null);
  const buttonRef = useRef<HTMLButtonElement | null>(null);
  const wrapRef = useRef<HTMLDivElement | null>(null);

  useEffect(() => {
    if (!open) return undefined;
    // Any click that reaches the window closes the menu: choosing an item runs it, then closes.
    const onClick = () => setOpen(false);
    // A press on another menu's button, whose click travels no further, closes this one too.
    const onPointerDown = (event: PointerEvent) => {
      if (event.target instanceof Node && wrapRef.current?.contains(event.target)) return;
      setOpen(false);
    };
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== 'Escape' || event.defaultPrevented) return;
      event.preventDefault();
      setOpen(false);
      buttonRef.current?.focus();
    };
    window.addEventListener('click', onClick);
    document.addEventListener('pointerdown', onPointerDown, true);
    document.addEventListener('keydown', onKeyDown, true);
    return () => {
      window.removeEventListener('click', onClick);
      document.removeEventListener('pointerdown', onPointerDown, true);
      document.removeEventListener('keydown', onKeyDown, true);
    };
  }, [open]);

  const toggle = (event: MouseEvent) => {
    event.stopPropagation();
    setExpanded(null);
    setOpen((value) => !value);
  };

  const button = add ? (
    <IconButton
      ref={buttonRef}
      className="icon-btn options-btn"
      label="Dodaj do quovr"
      icon={ICONS.add}
      size={ICON_SIZE_LIST}
      aria-haspopup="menu"
      aria-expanded={open}
      onClick={toggle}
    />
  ) : (
    <button
      ref={buttonRef}
      type="button"
      className="options-btn"
      aria-label="Opcje"
      aria-haspopup="menu"
      aria-expanded={open}
      onClick={toggle}
    >
      ⋯
    </button>
  );

  return (
    <div className="menu-wrap" ref={wrapRef}>
      {button}
      {open ? (
        <div className="menu" role="menu">
          {items.map((item) =>
            'submenu' in item ? (
              <div key={item.label} className="submenu" role="group" aria-label={item.label}>
                <button
                  type="button"
                  role="menuitem"
                  aria-haspopup="menu"
                  aria-expanded={expanded === item.label}
                  onClick={(event) => {
                    event.stopPropagation();
                    setExpanded((current) => (current === item.label ? null : item.label));
                  }}
                >
                  {item.label} {expanded === item.label ? '▾' : '▸'}
                </button>
                {expanded === item.label
                  ? item.submenu.map((entry) => (
                      <button
                        key={entry.label}
                        type="button"
                        role="menuitemradio"
                        className="submenu-item"
                        aria-checked={entry.checked}
                        onClick={entry.onSelect}
                      >
                        {entry.label}
                      </button>
                    ))
                  : null}
              </div>
            ) : (
              <button
                key={item.label}
                type="button"
                role="menuitem"
                onClick={item.onSelect}
              >
                {item.label}
              </button>
            ),
          )}
        </div>
      ) : null}
    </div>
  );
}
