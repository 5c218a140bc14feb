import { useEffect, useId, useRef, type ReactNode, type RefObject } from 'react';
import { IconButton } from './IconButton';
import { drawerInfo, type DrawerId } from './drawers';
import { ICONS } from './icons';
import { isDialogOpen, isEditableTarget } from './keyTargets';
import { shellStore, useShell } from './shellStore';
import { swallowClickThrough } from './swallowClickThrough';
import { isWideWindow } from './useWide';

export interface DrawerFrameProps {
  id: DrawerId;
  docked: boolean;
  children?: ReactNode;
}

/** A press on a canvas scene: the board, map or timeline canvas itself. */
function isCanvasScene(target: EventTarget | null): boolean {
  return typeof HTMLCanvasElement !== 'undefined' && target instanceof HTMLCanvasElement;
}

function useOverlayDismissal(id: DrawerId, active: boolean, frameRef: RefObject<HTMLElement | null>) {
  useEffect(() => {
    if (!active) return undefined;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== 'Escape' || event.defaultPrevented) return;
      if (isDialogOpen()) return;
      const target = event.target;
      if (isEditableTarget(target) && !(target as Element).closest('.drawer')) return;
      event.preventDefault();
      shellStore.getState().close();
      document.querySelector<HTMLElement>(`.icon-rail [data-drawer="${id}"]`)?.focus();
    };
    const onPointerDown = (event: PointerEvent) => {
      const workspace = document.querySelector('[data-testid="workspace"]');
      if (!workspace || !(event.target instanceof Node) || !workspace.contains(event.target)) return;
      if (frameRef.current?.contains(event.target)) return;
      shellStore.getState().close();
      if (event.button === 0 && !event.ctrlKey && isCanvasScene(event.target)) swallowClickThrough(event);
    };
    document.addEventListener('keydown', onKeyDown);
    window.addEventListener('pointerdown', onPointerDown, true);
    return () => {
      document.removeEventListener('keydown', onKeyDown);
      window.removeEventListener('pointerdown', onPointerDown, true);
    };
  }, [id, active, frameRef]);
}

/** A drawer's frame: its head with the pin button and its scrolling body. */
export function DrawerFrame({ id, docked, children }: DrawerFrameProps) {
  const info = drawerInfo(id);
  const titleId = useId();
  const frameRef = useRef<HTMLElement | null>(null);
  const pinned = useShell((s) => s.pinned[id]);
  useOverlayDismissal(id, !docked, frameRef);

  const togglePin = () => {
    const state = shellStore.getState();
    if (pinned) {
      state.setPinned(id, false);
      state.openDrawer(id);
      return;
    }
    state.setPinned(id, true);
    if (isWideWindow() && state.open === id) state.close();
  };

  return (
    <aside
      ref={frameRef}
      className={`drawer ${docked ? 'drawer-docked' : 'drawer-overlay'}`}
      data-drawer={id}
      aria-labelledby={titleId}
    >
      <div className="drawer-head">
        <h2 id={titleId}>{info.label}</h2>
        <IconButton
          label={pinned ? 'Odepnij' : 'Przypnij'}
          side="left"
          icon={pinned ? ICONS.pinned : ICONS.pin}
          aria-pressed={pinned}
          onClick={togglePin}
        />
      </div>
      <div className="drawer-body">{children}</div>
    </aside>
  );
}
