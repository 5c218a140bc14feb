import type { DragEvent, KeyboardEvent, MouseEvent } from 'react';
import type { DocRef } from '../../model/activeDocumentStore';
import { IconButton } from '../../ui/IconButton';
import { ICON_SIZE_LIST, ICONS } from '../../ui/icons';
import { Tooltip } from '../../ui/Tooltip';
import { tabDomId } from './tabOps';
import type { TabLabel } from './useTabLabel';

export interface DocTabProps {
  tab: DocRef;
  label: TabLabel;
  isActive: boolean;
  isDropTarget: boolean;
  isMenuOpen: boolean;
  onActivate(): void;
  onClose(): void;
  onToggleMenu(anchor: HTMLElement): void;
  onMainKeyDown(event: KeyboardEvent<HTMLButtonElement>): void;
  onDragStart(event: DragEvent<HTMLDivElement>): void;
  onDragOver(event: DragEvent<HTMLDivElement>): void;
  onDragLeave(): void;
  onDrop(event: DragEvent<HTMLDivElement>): void;
  onDragEnd(): void;
}

/** One tab: the main button with the document's name, the switch menu button (active tab only) and close. */
export function DocTab(props: DocTabProps) {
  const { tab, label, isActive, isDropTarget, isMenuOpen } = props;
  const KindIcon = ICONS[tab.kind];
  const classes = ['tab', isActive ? 'active' : '', isDropTarget ? 'drop' : ''].filter(Boolean).join(' ');
  return (
    <div
      role="presentation"
      className={classes}
      draggable
      onDragStart={props.onDragStart}
      onDragOver={props.onDragOver}
      onDragLeave={props.onDragLeave}
      onDrop={props.onDrop}
      onDragEnd={props.onDragEnd}
      onMouseDown={(event: MouseEvent) => {
        // A middle press must not start the platform's auto-scroll.
        if (event.button === 1) event.preventDefault();
      }}
      onAuxClick={(event: MouseEvent) => {
        if (event.button !== 1) return;
        event.preventDefault();
        props.onClose();
      }}
    >
      <Tooltip label={label.path}>
        <button
          type="button"
          className="tab-main"
          role="tab"
          id={tabDomId(tab)}
          aria-selected={isActive}
          tabIndex={isActive ? 0 : -1}
          onClick={props.onActivate}
          onKeyDown={props.onMainKeyDown}
        >
          <KindIcon size={ICON_SIZE_LIST} stroke={1.75} aria-hidden="true" />
          <span className="tab-name">{label.name}</span>
        </button>
      </Tooltip>
      {isActive ? (
        <IconButton
          className="tab-btn"
          label="Przełącz dokument"
          icon={ICONS.chevronDown}
          size={ICON_SIZE_LIST}
          aria-haspopup="menu"
          aria-expanded={isMenuOpen}
          onClick={(event) => props.onToggleMenu(event.currentTarget)}
        />
      ) : null}
      <IconButton
        className="tab-btn"
        label={`Zamknij kartę ${label.name}`}
        tooltip="Zamknij kartę"
        keys="Alt+W"
        icon={ICONS.close}
        size={14}
        onClick={props.onClose}
      />
    </div>
  );
}
