// The field components as a properties panel holds them, over the page's own
// stores: the photo field of a registry photo, a note's note and its
// relations, in the stored theme. The test
// reaches the stores and the PNG conversion through `window.__photoHarness`.
import { composePage } from '../../../web/compose';
import { useState } from 'react';
import { createRoot } from 'react-dom/client';
import { newConnection, newNote } from '../../../web/model/elementFactories';
import { dbLoadImages } from '../../../web/model/persistence';
import { useWorkspace, workspaceStore } from '../../../web/model/workspaceStore';
import { convertToPng } from '../../../web/registry/fields/convertToPng';
import { ElementNoteField } from '../../../web/board/props/ElementNoteField';
import { ImagePickerField } from '../../../web/registry/fields/ImagePickerField';
import { LinksSection } from '../../../web/registry/fields/LinksSection';
import { PanelSection } from '../../../web/registry/fields/PanelSection';
import { applyStoredTheme } from '../../../web/ui/theme';
import '../../../web/styles/index.css';

// The page as the application composes it.
composePage();

const ws = workspaceStore.getState();
const caseId = ws.createCase('Sprawa');
const boardId = ws.createBoard(caseId, 'Tablica główna');
const first = { ...newNote({ x: 0, y: 0 }, 'caveat'), text: 'Świadek z portu', note: 'Widział łódź o 23:00' };
const second = { ...newNote({ x: 300, y: 0 }, 'caveat'), text: 'Magazyn przy nabrzeżu' };
ws.changeBoard((board) => ({ ...board, elements: [first, second, newConnection(first.id, second.id)] }), {
  boardId,
  record: false,
});
ws.openBoard(boardId);

function Panel() {
  const [imageId, setImageId] = useState<string | null>(null);
  const note = useWorkspace((state) => state.boards[boardId]?.elements.find((element) => element.id === first.id));
  return (
    <aside className="props-panel" style={{ width: 300, padding: 12, background: 'var(--bg-elev)', height: '100%', overflowY: 'auto' }}>
      <PanelSection title="Zdjęcie">
        <ImagePickerField imageId={imageId} onChange={setImageId} caseId={null} alt="Zdjęcie świadka" />
      </PanelSection>
      <PanelSection title="Notatka">
        <ElementNoteField id={first.id} note={note?.note ?? ''} showNote={note?.showNote} />
      </PanelSection>
      <PanelSection title="Powiązania">
        <LinksSection self={{ type: 'boardElement', docId: boardId, itemId: first.id }} />
      </PanelSection>
      <output data-testid="image-id">{imageId ?? ''}</output>
    </aside>
  );
}

(window as unknown as { __photoHarness: unknown }).__photoHarness = { workspaceStore, dbLoadImages, convertToPng };
applyStoredTheme();
const element = document.getElementById('root');
if (element) createRoot(element).render(<Panel />);
