import { TimelineEditor } from '../timelines/TimelineEditor';
import { BoardCanvas } from '../board/canvas/BoardCanvas';
import { BoardErrorBoundary } from '../board/canvas/BoardErrorBoundary';
import { BoardPartBoundary } from '../board/BoardPartBoundary';
import { BoardTextEditors } from '../board/editors/BoardTextEditors';
import { HintBar } from '../board/overlays/HintBar';
import { PresentationBar } from '../board/overlays/PresentationBar';
import { QuickStart } from '../board/overlays/QuickStart';
import { Toolbox } from '../board/overlays/Toolbox';
import { useActiveDocument } from '../model/activeDocumentStore';
import { useStorageBackend } from '../model/storageBackendStore';
import { PropertiesPanel } from '../board/props/PropertiesPanel';
import { useWorkspace } from '../model/workspaceStore';
import { StayBubbleHost } from '../threads/StayBubble';
import { EmptyState } from './EmptyState';
import { Minimap } from '../board/minimap/Minimap';
import { openNewCaseDialog } from '../ui/dialogOpeners';
import { openImport } from '../exchange/openImport';
import { usePresenting } from '../board/presentation/presentationStore';
import { WelcomeImport } from './WelcomeImport';
import { MapEditor } from '../mapEditor/MapEditor';
import { DocumentErrorBoundary } from '../ui/DocumentErrorBoundary';
import { useMaps } from '../maps/mapsStore';
import { useTimelines } from '../timelines/timelinesStore';
import { getOwn } from '../model/recordHelpers';
import type { DocRef } from '../model/activeDocumentStore';

/**
 * The board canvas with what floats over it; editing chrome is left out while
 * presenting. The error boundary belongs to the board: another board opens clean.
 */
function BoardView({ boardId }: { boardId: string }) {
  const presenting = usePresenting();
  return (
    <>
      <BoardErrorBoundary key={boardId}>
        <BoardCanvas />
      </BoardErrorBoundary>
      <StayBubbleHost />
      {!presenting && <Toolbox />}
      <BoardTextEditors />
      {!presenting && <QuickStart />}
      <BoardPartBoundary name="minimapa">
        <Minimap />
      </BoardPartBoundary>
      {!presenting && (
        <BoardPartBoundary name="panel właściwości">
          <PropertiesPanel />
        </BoardPartBoundary>
      )}
      <PresentationBar />
    </>
  );
}

/** The view of the open document with the hint bar, or the start screens when none is open. */
export function DocumentView() {
  const presenting = usePresenting();
  return (
    <>
      <OpenDocument />
      {!presenting && <HintBar />}
    </>
  );
}

function OpenDocument() {
  const doc = useActiveDocument();
  const activeBoardId = useWorkspace((s) => s.activeBoardId);
  const hasCases = useWorkspace((s) => s.cases.length > 0);
  const desktop = useStorageBackend((s) => s.api !== null);
  const docName = useDocName(doc);

  if (doc?.kind === 'map') {
    return (
      <DocumentErrorBoundary key={`map-${doc.id}`} kind="map" id={doc.id} name={docName}>
        <MapEditor mapId={doc.id} />
      </DocumentErrorBoundary>
    );
  }
  if (doc?.kind === 'timeline') {
    return (
      <DocumentErrorBoundary key={`timeline-${doc.id}`} kind="timeline" id={doc.id} name={docName}>
        <TimelineEditor timelineId={doc.id} />
      </DocumentErrorBoundary>
    );
  }
  const boardId = doc?.kind === 'board' ? doc.id : activeBoardId;
  if (boardId) return <BoardView boardId={boardId} />;
  if (desktop && !hasCases) return <WelcomeImport onImport={openImport} onNewCase={openNewCaseDialog} />;
  return <EmptyState />;
}

/** The open map's or timeline's name, for the notice of its failure. */
function useDocName(doc: DocRef | null): string {
  const mapName = useMaps((s) => (doc?.kind === 'map' ? getOwn(s.maps, doc.id)?.name : undefined));
  const timelineName = useTimelines((s) => (doc?.kind === 'timeline' ? getOwn(s.timelines, doc.id)?.name : undefined));
  return mapName ?? timelineName ?? '';
}
