// One collapsible section of a properties panel. Sections carry no ids: code
// that must open one finds it by the head's text inside the panel.
import { useState, type ReactNode } from 'react';
import { ICONS } from '../../ui/icons';

export interface PanelSectionProps {
  title: string;
  defaultOpen?: boolean;
  children?: ReactNode;
}

export function PanelSection({ title, defaultOpen = true, children }: PanelSectionProps) {
  const [isOpen, setOpen] = useState(defaultOpen);
  const Chevron = isOpen ? ICONS.chevronDown : ICONS.chevronRight;
  return (
    <div className="panel-section">
      <button type="button" className="section-head" aria-expanded={isOpen} onClick={() => setOpen((open) => !open)}>
        <Chevron size={16} stroke={1.75} aria-hidden="true" />
        {title}
      </button>
      {isOpen && <div className="section-body">{children}</div>}
    </div>
  );
}
