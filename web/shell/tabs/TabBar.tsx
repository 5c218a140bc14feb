import { useCallback, useEffect, useRef, useState, type CSSProperties, type DragEvent, type KeyboardEvent } from 'react';
import { IconButton } from '../../ui/IconButton';
import { ICONS } from '../../ui/icons';
import { shellStore } from '../../ui/shellStore';
import { DocSwitchMenu } from './DocSwitchMenu';
import { DocTab } from './DocTab';
import { tabDomId } from './tabOps';
import { tabsStore, useTabs } from './tabsStore';
import { useTabLabel } from './useTabLabel';
import { useTabOverflow } from './useTabOverflow';

export const TAB_DRAG_TYPE = 'application/x-quovra-tab';

type DropTarget = number | 'end' | null;

function tabButtons(strip: HTMLElement | null): HTMLButtonElement[] {
  return strip ? Array.from(strip.querySelectorAll<HTMLButtonElement>('.tab-main')) : [];
}

function carriesTab(event: DragEvent): boolean {
  return Array.from(event.dataTransfer?.types ?? []).includes(TAB_DRAG_TYPE);
}

/** The index a tab drag carries, or null when its data is not an integer. */
function draggedIndex(event: DragEvent): number | null {
  const text = event.dataTransfer.getData(TAB_DRAG_TYPE);
  const index = text.trim() === '' ? Number.NaN : Number(text);
  return Number.isInteger(index) ? index : null;
}

/** A scroll button of the strip: hidden and disabled while no tab is hidden on its side. */
function ScrollArrow({ side, isNeeded, onScroll }: { side: 'left' | 'right'; isNeeded: boolean; onScroll(direction: -1 | 1): void }) {
  return (
    <IconButton
      className="icon-btn tab-arrow"
      label={side === 'left' ? 'Przewiń karty w lewo' : 'Przewiń karty w prawo'}
      icon={side === 'left' ? ICONS.chevronLeft : ICONS.chevronRight}
      hidden={!isNeeded}
      disabled={!isNeeded}
      onClick={() => onScroll(side === 'left' ? -1 : 1)}
    />
  );
}

/** The strip of document tabs in the top bar. */
export function TabBar() {
  const tabs = useTabs((s) => s.tabs);
  const activeIndex = useTabs((s) => s.activeIndex);
  const labelOf = useTabLabel();
  const stripRef = useRef<HTMLDivElement | null>(null);
  const { overflow, measure, scrollBy } = useTabOverflow(stripRef, `${tabs.length}:${activeIndex}:${tabs.map(tabDomId).join()}`);
  const [menuAnchor, setMenuAnchor] = useState<HTMLElement | null>(null);
  const [dropTarget, setDropTarget] = useState<DropTarget>(null);
  const focusAfterClose = useRef<number | null>(null);
  const closeMenu = useCallback(() => setMenuAnchor(null), []);

  // The active tab comes into view; an open switch menu belongs to the old state and closes.
  useEffect(() => {
    setMenuAnchor(null);
    const active = activeIndex >= 0 ? tabs[activeIndex] : undefined;
    if (!active) return;
    const element = document.getElementById(tabDomId(active))?.closest('.tab');
    element?.scrollIntoView?.({ block: 'nearest', inline: 'nearest' });
    measure();
  }, [activeIndex, tabs, measure]);

  // After a tab closed from the keyboard the focus goes to the tab now in its place.
  useEffect(() => {
    const index = focusAfterClose.current;
    if (index === null) return;
    focusAfterClose.current = null;
    const buttons = tabButtons(stripRef.current);
    buttons[Math.min(index, buttons.length - 1)]?.focus();
  }, [tabs]);

  const onMainKeyDown = (index: number) => (event: KeyboardEvent<HTMLButtonElement>) => {
    const buttons = tabButtons(stripRef.current);
    const count = buttons.length;
    const focusAt = (target: number) => {
      event.preventDefault();
      buttons[target]?.focus();
    };
    if (event.key === 'ArrowRight') focusAt((index + 1) % count);
    else if (event.key === 'ArrowLeft') focusAt((index - 1 + count) % count);
    else if (event.key === 'Home') focusAt(0);
    else if (event.key === 'End') focusAt(count - 1);
    else if (event.key === 'Delete' || (event.altKey && event.code === 'KeyW' && !event.ctrlKey && !event.metaKey)) {
      event.preventDefault();
      focusAfterClose.current = index;
      tabsStore.getState().closeTab(index);
    }
  };

  const dragOver = (target: DropTarget) => (event: DragEvent) => {
    if (!carriesTab(event)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'move';
    setDropTarget(target);
  };
  const dragLeave = (target: DropTarget) => () => setDropTarget((current) => (current === target ? null : current));
  const drop = (target: DropTarget) => (event: DragEvent) => {
    if (!carriesTab(event)) return;
    event.preventDefault();
    setDropTarget(null);
    const from = draggedIndex(event);
    if (from === null) return;
    const state = tabsStore.getState();
    state.moveTab(from, target === 'end' ? state.tabs.length - 1 : (target as number));
  };

  const owned = tabs.map(tabDomId).join(' ');
  return (
    <div className="tab-bar">
      <ScrollArrow side="left" isNeeded={overflow.left} onScroll={scrollBy} />
      <div className="visually-hidden" role="tablist" aria-label="Karty dokumentów" aria-owns={owned} />
      <div
        ref={stripRef}
        className="tab-scroll"
        style={{ '--tabs': tabs.length } as CSSProperties}
        onScroll={measure}
        onWheel={(event) => {
          const strip = event.currentTarget;
          if (strip.scrollWidth <= strip.clientWidth) return;
          if (Math.abs(event.deltaY) > Math.abs(event.deltaX)) strip.scrollLeft += event.deltaY;
        }}
      >
        {tabs.map((tab, index) => {
          const label = labelOf(tab);
          const isActive = index === activeIndex;
          return (
            <DocTab
              key={`${tab.kind}:${tab.id}`}
              tab={tab}
              label={label}
              isActive={isActive}
              isDropTarget={dropTarget === index}
              isMenuOpen={isActive && menuAnchor !== null}
              onActivate={() => tabsStore.getState().activateTab(index)}
              onClose={() => tabsStore.getState().closeTab(index)}
              onToggleMenu={(anchor) => setMenuAnchor((current) => (current ? null : anchor))}
              onMainKeyDown={onMainKeyDown(index)}
              onDragStart={(event) => {
                event.dataTransfer.setData(TAB_DRAG_TYPE, String(index));
                event.dataTransfer.effectAllowed = 'move';
              }}
              onDragOver={dragOver(index)}
              onDragLeave={dragLeave(index)}
              onDrop={drop(index)}
              onDragEnd={() => setDropTarget(null)}
            />
          );
        })}
        <div
          className={`tab-end${dropTarget === 'end' ? ' drop' : ''}`}
          onDragOver={dragOver('end')}
          onDragLeave={dragLeave('end')}
          onDrop={drop('end')}
        />
      </div>
      <ScrollArrow side="right" isNeeded={overflow.right} onScroll={scrollBy} />
      <IconButton
        className="icon-btn tab-new"
        label="Nowa karta"
        icon={ICONS.add}
        onClick={() => {
          tabsStore.getState().armNewTab();
          shellStore.getState().openDrawer('cases');
        }}
      />
      {menuAnchor ? <DocSwitchMenu anchor={menuAnchor} onClose={closeMenu} /> : null}
    </div>
  );
}
