// The strip at the bottom of the document area that says what the current
// tool does; it folds into a round button and stays folded across reloads.
import { useActiveDocument } from '../../model/activeDocumentStore';
import { getOwn } from '../../model/recordHelpers';
import { useWorkspace } from '../../model/workspaceStore';
import type { WorkspaceState } from '../../model/workspaceTypes';
import { IconButton } from '../../ui/IconButton';
import { ICON_SIZE_LIST, ICONS } from '../../ui/icons';
import { useShell } from '../../ui/shellStore';
import { usePngExportActive } from '../usePngExportActive';
import { useThreadStart } from '../../threads/threadStartStore';
import { hintFor } from '../hintFor';
import { useMapHintState } from './mapHintState';

type SelectedKind = 'window' | 'person' | 'place' | null;

/** What the single selected element is, as far as the hint cares. */
function selectedKind(state: WorkspaceState): SelectedKind {
  if (state.selection.length !== 1) return null;
  const board = getOwn(state.boards, state.activeBoardId);
  const element = board?.elements.find((candidate) => candidate.id === state.selection[0]);
  switch (element?.kind) {
    case 'mapWindow':
    case 'timelineWindow':
      return 'window';
    case 'person':
      return 'person';
    case 'placeCard':
      return 'place';
    default:
      return null;
  }
}

export function HintBar() {
  const doc = useActiveDocument((s) => s.doc);
  const boardTool = useWorkspace((s) => s.tool);
  const selected = useWorkspace(selectedKind);
  const connectFirst = useThreadStart()[0] !== null;
  const pngExport = usePngExportActive();
  const map = useMapHintState(doc?.kind === 'map' ? doc.id : null);
  const collapsed = useShell((s) => s.hintsCollapsed);
  const setCollapsed = useShell((s) => s.setHintsCollapsed);

  const hint = hintFor({
    doc: doc?.kind ?? null,
    boardTool,
    connectFirst,
    mapTool: map.tool,
    pinning: map.pinning,
    pngExport,
    windowSelected: selected === 'window',
    selectedCard: selected === 'person' || selected === 'place' ? selected : null,
    routesOpen: map.routesOpen,
  });
  if (hint === null) return null;
  if (collapsed) {
    return (
      <IconButton
        className="hint-bar-toggle icon-btn"
        icon={ICONS.hint}
        size={ICON_SIZE_LIST}
        label="Pokaż podpowiedzi"
        side="top"
        onClick={() => setCollapsed(false)}
      />
    );
  }
  return (
    <div className="hint-bar" role="status" data-testid="hint-bar">
      <span className="hint-text" title={hint}>
        {hint}
      </span>
      <IconButton
        className="hint-hide icon-btn"
        icon={ICONS.close}
        size={ICON_SIZE_LIST}
        label="Ukryj podpowiedzi"
        side="top"
        onClick={() => setCollapsed(true)}
      />
    </div>
  );
}
