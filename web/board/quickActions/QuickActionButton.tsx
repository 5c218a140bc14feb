// One button of the quick-actions bar: an icon button with its tooltip on the
// side away from the selection.
import type { MouseEvent } from 'react';
import { IconButton } from '../../ui/IconButton';
import type { IconComponent } from '../../ui/icons';
import type { TooltipSide } from '../../ui/placeTooltip';

export interface QuickActionButtonProps {
  icon: IconComponent;
  label: string;
  keys?: string;
  side: TooltipSide;
  /** Set only on the popover toggles: whether their popover is open. */
  pressed?: boolean;
  onClick?: (event: MouseEvent<HTMLButtonElement>) => void;
  onMouseDown?: (event: MouseEvent<HTMLButtonElement>) => void;
  danger?: boolean;
}

export function QuickActionButton({ icon, label, keys, side, pressed, onClick, onMouseDown, danger }: QuickActionButtonProps) {
  const toggle = pressed !== undefined;
  return (
    <IconButton
      icon={icon}
      label={label}
      keys={keys}
      side={side}
      size={20}
      className={danger ? 'qa-btn danger' : 'qa-btn'}
      aria-pressed={toggle ? pressed : undefined}
      aria-haspopup={toggle ? 'true' : undefined}
      onClick={onClick}
      onMouseDown={onMouseDown}
    />
  );
}
