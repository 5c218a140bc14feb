import { useId, type ReactNode } from 'react';
import { IconButton } from './IconButton';
import { ICONS } from './icons';
import { useShell } from './shellStore';
import { useWide } from './useWide';

export interface SidePanelProps {
  title: string;
  className?: string;
  children?: ReactNode;
}

/** The right-hand panel of the board, map and timeline editors. */
export function SidePanel({ title, className, children }: SidePanelProps) {
  const collapsed = useShell((s) => s.propsCollapsed);
  const setCollapsed = useShell((s) => s.setPropsCollapsed);
  const wide = useWide();
  const titleId = useId();
  const docked = wide ? ' docked' : '';
  if (collapsed) {
    return (
      <section className={`side-panel collapsed${docked}`} aria-label={title}>
        <IconButton label="Rozwiń panel" icon={ICONS.expand} side="left" onClick={() => setCollapsed(false)} />
      </section>
    );
  }
  return (
    <section className={`side-panel props-panel${docked}${className ? ` ${className}` : ''}`} aria-labelledby={titleId}>
      <div className="side-head">
        <h2 id={titleId}>{title}</h2>
        <IconButton label="Zwiń panel" icon={ICONS.collapse} side="left" onClick={() => setCollapsed(true)} />
      </div>
      <div className="side-body">{children}</div>
    </section>
  );
}
