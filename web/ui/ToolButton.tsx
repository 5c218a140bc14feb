import type { ButtonHTMLAttributes, ReactNode } from 'react';
import type { IconComponent } from './icons';
import { Tooltip } from './Tooltip';

/** The button's own attributes the tool button sets itself. */
type OwnButtonAttributes = 'type' | 'className' | 'aria-label' | 'aria-pressed' | 'aria-expanded' | 'disabled' | 'onClick' | 'children';

export interface ToolButtonProps extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, OwnButtonAttributes> {
  icon: IconComponent;
  label: string;
  shortcut?: string;
  hint?: string;
  pressed?: boolean;
  disabled?: boolean;
  expanded?: boolean;
  onClick: () => void;
  /** A flyout shown beside the button. */
  children?: ReactNode;
}

/**
 * One button of a toolbar (board, map, timeline, stations) with its tooltip on
 * the right; any other attribute given goes to the button.
 */
export function ToolButton(props: ToolButtonProps) {
  const { icon: Icon, label, shortcut, hint, pressed, disabled, expanded, onClick, children, ...rest } = props;
  return (
    <div className="tool-wrap">
      <Tooltip label={hint ? `${label} — ${hint}` : label} keys={shortcut} side="right">
        <button
          {...rest}
          type="button"
          className="tool-btn"
          aria-label={label}
          aria-pressed={pressed}
          aria-expanded={expanded}
          disabled={disabled}
          onClick={onClick}
        >
          <Icon size={20} stroke={1.75} aria-hidden="true" />
        </button>
      </Tooltip>
      {children}
    </div>
  );
}
