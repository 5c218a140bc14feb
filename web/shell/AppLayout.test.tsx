// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { AppLayout } from './AppLayout';
import { DRAWER_IDS } from '../ui/drawers';
import { shellStore } from '../ui/shellStore';

// jsdom has no PointerEvent; the drawer reads the button and modifier keys of the press.
if (typeof window.PointerEvent === 'undefined') {
  class TestPointerEvent extends MouseEvent {
    pointerType: string;
    constructor(type: string, init: PointerEventInit = {}) {
      super(type, init);
      this.pointerType = init.pointerType ?? 'mouse';
    }
  }
  window.PointerEvent = TestPointerEvent as unknown as typeof PointerEvent;
}

function setWidth(width: number) {
  Object.defineProperty(window, 'innerWidth', { configurable: true, value: width });
  window.dispatchEvent(new Event('resize'));
}

function renderShell() {
  return render(
    <AppLayout>
      <canvas data-testid="scene" />
      <input data-testid="field" />
    </AppLayout>,
  );
}

const overlay = () => document.querySelector('aside.drawer-overlay');
const docked = () => document.querySelector('aside.drawer-docked');

beforeEach(() => {
  setWidth(1280);
  shellStore.setState({
    open: null,
    pinned: Object.fromEntries(DRAWER_IDS.map((id) => [id, false])) as never,
    propsCollapsed: false,
  });
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('overlay drawer', () => {
  it('Escape closes it and focuses its rail button', () => {
    renderShell();
    fireEvent.click(screen.getByRole('button', { name: 'Osoby' }));
    expect(overlay()?.getAttribute('data-drawer')).toBe('persons');
    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(overlay()).toBeNull();
    expect(document.activeElement?.getAttribute('data-drawer')).toBe('persons');
  });

  it.each<[string, boolean, () => void]>([
    ['an input outside the drawer', true, () => fireEvent.keyDown(screen.getByTestId('field'), { key: 'Escape' })],
    [
      'a handler that already took it',
      true,
      () => {
        const event = new KeyboardEvent('keydown', { key: 'Escape', bubbles: true, cancelable: true });
        event.preventDefault();
        document.body.dispatchEvent(event);
      },
    ],
    [
      'an open dialog',
      true,
      () => {
        const dialog = document.createElement('div');
        dialog.setAttribute('role', 'dialog');
        document.body.append(dialog);
        fireEvent.keyDown(document.body, { key: 'Escape' });
        dialog.remove();
      },
    ],
    [
      'a field inside the drawer',
      false,
      () => {
        const field = document.createElement('input');
        overlay()!.querySelector('.drawer-body')!.append(field);
        fireEvent.keyDown(field, { key: 'Escape' });
      },
    ],
  ])('Escape from %s: stays open = %s', (_name, staysOpen, press) => {
    renderShell();
    act(() => shellStore.getState().openDrawer('events'));
    act(press);
    expect(overlay() !== null).toBe(staysOpen);
  });

  it('a press on the canvas closes it and swallows the rest of that click only', () => {
    vi.useFakeTimers();
    renderShell();
    act(() => shellStore.getState().openDrawer('cases'));
    const scene = screen.getByTestId('scene');
    const reached = vi.fn();
    scene.addEventListener('pointerdown', reached);
    scene.addEventListener('mouseup', reached);
    scene.addEventListener('click', reached);
    act(() => {
      fireEvent.pointerDown(scene, { button: 0 });
      fireEvent.mouseUp(scene);
      fireEvent.click(scene);
    });
    expect(overlay()).toBeNull();
    expect(reached).not.toHaveBeenCalled();
    fireEvent.click(scene);
    expect(reached).toHaveBeenCalledOnce();
  });

  it('a Ctrl press on the canvas closes it and still acts', () => {
    renderShell();
    act(() => shellStore.getState().openDrawer('cases'));
    const scene = screen.getByTestId('scene');
    const reached = vi.fn();
    scene.addEventListener('pointerdown', reached);
    act(() => {
      fireEvent.pointerDown(scene, { button: 0, ctrlKey: true });
    });
    expect(overlay()).toBeNull();
    expect(reached).toHaveBeenCalledOnce();
  });

  it('the guard lets events through again after 1500 ms without a click', () => {
    vi.useFakeTimers();
    renderShell();
    act(() => shellStore.getState().openDrawer('cases'));
    const scene = screen.getByTestId('scene');
    act(() => {
      fireEvent.pointerDown(scene, { button: 0 });
    });
    const reached = vi.fn();
    scene.addEventListener('pointermove', reached);
    fireEvent.pointerMove(scene);
    expect(reached).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(1500));
    fireEvent.pointerMove(scene);
    expect(reached).toHaveBeenCalledOnce();
  });
});

describe('pinning and docking', () => {
  it('pinning the open overlay in a wide window docks it; unpinning shows it as the overlay', () => {
    renderShell();
    fireEvent.click(screen.getByRole('button', { name: 'Osoby' }));
    fireEvent.click(screen.getByRole('button', { name: 'Przypnij' }));
    expect(overlay()).toBeNull();
    expect(docked()?.getAttribute('data-drawer')).toBe('persons');
    expect(document.querySelector('.shell-body')?.classList.contains('has-docked')).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'Odepnij' }));
    expect(docked()).toBeNull();
    expect(overlay()?.getAttribute('data-drawer')).toBe('persons');
  });

  it('another drawer opens as an overlay beside the docked one', () => {
    act(() => shellStore.getState().setPinned('persons', true));
    renderShell();
    fireEvent.click(screen.getByRole('button', { name: 'Dziennik' }));
    expect(docked()?.getAttribute('data-drawer')).toBe('persons');
    expect(overlay()?.getAttribute('data-drawer')).toBe('activity');
    const rail = (id: string) => document.querySelector(`.icon-rail [data-drawer="${id}"]`)?.getAttribute('aria-pressed');
    expect([rail('persons'), rail('activity'), rail('cases')]).toEqual(['true', 'true', 'false']);
  });

  it('a narrow window shows the pinned drawer only as an overlay', () => {
    act(() => shellStore.getState().setPinned('persons', true));
    setWidth(1099);
    renderShell();
    expect(docked()).toBeNull();
    act(() => setWidth(1100));
    expect(docked()?.getAttribute('data-drawer')).toBe('persons');
    act(() => setWidth(900));
    fireEvent.click(screen.getByRole('button', { name: 'Osoby' }));
    expect(overlay()?.getAttribute('data-drawer')).toBe('persons');
  });

  it('the workspace carries the panel width', () => {
    renderShell();
    const workspace = screen.getByTestId('workspace');
    expect(workspace.style.getPropertyValue('--panel-w')).toBe('280px');
    act(() => shellStore.getState().setPropsCollapsed(true));
    expect(workspace.style.getPropertyValue('--panel-w')).toBe('28px');
  });
});
