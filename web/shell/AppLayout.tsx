import type { CSSProperties, ReactNode } from 'react';
import { DrawerContent } from './DrawerContent';
import { BtsEditor } from '../maps/BtsEditor';
import { DrawerFrame } from '../ui/DrawerFrame';
import { setHelpOpen, useHelpOpen } from '../ui/helpDialogStore';
import { helpDialogView } from './helpDialogView';
import { dockedDrawer } from '../ui/drawers';
import { IconRail } from './IconRail';
import { usePresenting } from '../board/presentation/presentationStore';
import { SettingsDialog } from './settings/SettingsDialog';
import { setBtsEditorOpen, setSettingsOpen, useSettingsDialog } from './settings/settingsDialogStore';
import { useShell } from '../ui/shellStore';
import { TopBar } from './TopBar';
import { useWide } from '../ui/useWide';

/**
 * The frame around the open document: rail, top bar, drawers and the
 * workspace, then the settings dialog, the station editor and the user guide
 * over it.
 */
const openSettings = () => setSettingsOpen(true);
const closeSettings = () => setSettingsOpen(false);
const closeBtsEditor = () => setBtsEditorOpen(false);
const closeHelp = () => setHelpOpen(false);

export function AppLayout({ children }: { children?: ReactNode }) {
  const open = useShell((s) => s.open);
  const pinned = useShell((s) => s.pinned);
  const propsCollapsed = useShell((s) => s.propsCollapsed);
  const wide = useWide();
  const presenting = usePresenting();
  const settingsOpen = useSettingsDialog((s) => s.settingsOpen);
  const editorOpen = useSettingsDialog((s) => s.editorOpen);
  const helpOpen = useHelpOpen();
  const HelpDialog = helpOpen ? helpDialogView() : null;

  const docked = presenting ? null : dockedDrawer(pinned, wide);
  const overlay = presenting || open === docked ? null : open;
  const panelWidth = presenting ? '0px' : propsCollapsed ? '28px' : '280px';

  return (
    <div className={`app-shell${presenting ? ' presenting' : ''}`}>
      {presenting ? null : (
        <>
          <IconRail docked={docked} onSettings={openSettings} />
          <TopBar />
        </>
      )}
      <div className={`shell-body${docked ? ' has-docked' : ''}`}>
        {docked ? (
          <DrawerFrame key={`docked-${docked}`} id={docked} docked>
            <DrawerContent id={docked} />
          </DrawerFrame>
        ) : null}
        {overlay ? (
          <DrawerFrame key={`overlay-${overlay}`} id={overlay} docked={false}>
            <DrawerContent id={overlay} />
          </DrawerFrame>
        ) : null}
        <main className="workspace" data-testid="workspace" style={{ '--panel-w': panelWidth } as CSSProperties}>
          {children}
        </main>
      </div>
      {settingsOpen ? <SettingsDialog onClose={closeSettings} /> : null}
      {settingsOpen && editorOpen ? <BtsEditor onClose={closeBtsEditor} /> : null}
      {HelpDialog ? <HelpDialog onClose={closeHelp} /> : null}
    </div>
  );
}
