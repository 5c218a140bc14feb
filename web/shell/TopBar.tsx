import type { MouseEvent } from 'react';
import { activeDocumentStore, useActiveDocument } from '../model/activeDocumentStore';
import { freshTextWentDuring } from '../board/freshTextElement';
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

/**
 * "Cofnij" first ends an open text editing as a click beside it would: typed
 * text is kept, and that step is the one taken back. A card just placed and
 * left blank goes with its creation step, and that is all the click takes
 * back. The press keeps the focus (see keepFocus), so the editing ends here.
 */
function undoAfterEditing(button: HTMLElement): void {
  const focused = document.activeElement;
  const endEditing = () => {
    if (focused instanceof HTMLElement && focused !== button) focused.blur();
  };
  if (!freshTextWentDuring(endEditing)) activeDocumentStore.getState().undo();
}

/** A press on the button leaves the focus where it is until the click. */
const keepFocus = (event: MouseEvent) => event.preventDefault();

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
          onMouseDown={keepFocus}
          onClick={(event) => undoAfterEditing(event.currentTarget)}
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

