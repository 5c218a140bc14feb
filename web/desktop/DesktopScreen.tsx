import type { ReactNode } from 'react';

export interface DesktopScreenProps {
  text: string;
  /** A button or other action under the text. */
  children?: ReactNode;
}

/** A full-window message of the desktop start-up, shown in place of the application. */
export function DesktopScreen({ text, children }: DesktopScreenProps) {
  return (
    <div className="desktop-screen">
      <div className="desktop-card" role="status">
        <p>{text}</p>
        {children}
      </div>
    </div>
  );
}
