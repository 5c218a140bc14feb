import type { ButtonHTMLAttributes, Ref } from 'react';
import { ICON_SIZE_BAR, type IconComponent } from './icons';
import { Tooltip } from './Tooltip';
import type { TooltipSide } from './placeTooltip';

export interface IconButtonProps extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, 'children'> {
  label: string;
  icon: IconComponent;
  tooltip?: string;
  keys?: string;
  side?: TooltipSide;
  size?: number;
  ref?: Ref<HTMLButtonElement>;
}

/** A square icon button whose label is its accessible name and its tooltip. */
export function IconButton({ label, icon: Icon, tooltip, keys, side, size = ICON_SIZE_BAR, className, ref, ...rest }: IconButtonProps) {
  return (
    <Tooltip label={tooltip ?? label} keys={keys} side={side}>
      <button ref={ref} type="button" aria-label={label} className={className ?? 'icon-btn'} {...rest}>
        <Icon size={size} stroke={1.75} aria-hidden="true" />
      </button>
    </Tooltip>
  );
}
