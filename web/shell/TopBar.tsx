import { activeDocumentStore, useActiveDocument } from '../model/activeDocumentStore';
import { useMaps } from '../maps/mapsStore';
import { useWorkspace } from '../model/workspaceStore';
import { useTimelines } from '../timelines/timelinesStore';
import { IconButton } from '../ui/IconButton';
import { ICONS } from '../ui/icons';
import { BackupBadge } from '../exchange/BackupBadge';
import { MoreMenu } from './MoreMenu';
import { SaveDot } from './SaveDot';
import { TabBar } from './tabs/TabBar';

/**
 * Undo and redo follow the open document: the workspace, the timelines and the
 * maps stores each raise their own history version.
 */
function useUndoRedoState(): { canUndo: boolean; canRedo: boolean } {
  useActiveDocument((s) => s.doc);
  useWorkspace((s) => s.historyVersion);
  useTimelines((s) => s.historyVersion);
  useMaps((s) => s.historyVersion);
  const commands = activeDocumentStore.getState();
  return { canUndo: commands.canUndo(), canRedo: commands.canRedo() };
}

export function TopBar() {
  const { canUndo, canRedo } = useUndoRedoState();
  return (
    <header className="top-bar">
      <TabBar />
      <div className="top-actions">
        <IconButton
          label="Cofnij"
          keys="Ctrl+Z"
          icon={ICONS.undo}
          disabled={!canUndo}
          onClick={() => activeDocumentStore.getState().undo()}
        />
        <IconButton
          label="Ponów"
          keys="Ctrl+Y"
          icon={ICONS.redo}
          disabled={!canRedo}
          onClick={() => activeDocumentStore.getState().redo()}
        />
        <SaveDot />
        <BackupBadge />
        <MoreMenu />
      </div>
    </header>
  );
}

