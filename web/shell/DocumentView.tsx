import { BoardCanvas } from '../board/canvas/BoardCanvas';
import { BoardErrorBoundary } from '../board/canvas/BoardErrorBoundary';
import { useActiveDocument } from '../model/activeDocumentStore';
import { useStorageBackend } from '../model/storageBackendStore';
import { useWorkspace } from '../model/workspaceStore';
import { StayBubbleHost } from '../threads/StayBubble';
import { EmptyState } from './EmptyState';
import { openArchiveImport, openNewCaseDialog } from './pendingShell';
import { WelcomeImport } from './WelcomeImport';

/**
 * A document whose editor has not landed yet: its frame with its title.
 * The map editor and the timeline editor replace these.
 */
function DocumentFrame({ kind, title }: { kind: string; title: string }) {
  return (
    <section className={`document-frame document-${kind}`} aria-label={title}>
      <h2>{title}</h2>
    </section>
  );
}

function BoardView() {
  return (
    <>
      <BoardErrorBoundary>
        <BoardCanvas />
      </BoardErrorBoundary>
      <StayBubbleHost />
    </>
  );
}

/** The view of the open document, or the start screens when none is open. */
export function DocumentView() {
  const doc = useActiveDocument();
  const activeBoardId = useWorkspace((s) => s.activeBoardId);
  const hasCases = useWorkspace((s) => s.cases.length > 0);
  const desktop = useStorageBackend((s) => s.api !== null);

  if (doc?.kind === 'map') return <DocumentFrame key={`map-${doc.id}`} kind="map" title="Mapa" />;
  if (doc?.kind === 'timeline') return <DocumentFrame key={`timeline-${doc.id}`} kind="timeline" title="Oś czasu" />;
  const boardId = doc?.kind === 'board' ? doc.id : activeBoardId;
  if (boardId) return <BoardView />;
  if (desktop && !hasCases) return <WelcomeImport onImport={openArchiveImport} onNewCase={openNewCaseDialog} />;
  return <EmptyState />;
}
