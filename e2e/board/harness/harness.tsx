// The application root with the board canvas, its stores reachable from the
// test through `window.__boardHarness`, and stand-in photo and recording
// imports that record what they are given and add plain cards (a test that
// wants the page's own imports removes them with `setBoardMediaImport(null)`).
import { composePage } from '../../../web/compose';
import { createRoot } from 'react-dom/client';
import { setBoardMediaImport } from './boardMediaImport';
import { appendElements } from '../../../web/model/boardOps';
import type { Point } from '../../../web/model/boardRecords';
import { newNote } from '../../../web/model/elementFactories';
import { dbPutImage } from '../../../web/model/persistence';
import { personsStore } from '../../../web/registry/personsStore';
import { placesStore } from '../../../web/registry/placesStore';
import { caseEventsStore } from '../../../web/registry/caseEventsStore';
import { timelinesStore } from '../../../web/timelines/timelinesStore';
import { mapsStore } from '../../../web/maps/mapsStore';
import { workspaceStore } from '../../../web/model/workspaceStore';
import { App } from '../../../web/shell/App';
import { presentationStore } from '../../../web/board/presentation/presentationStore';
import { shellStore } from '../../../web/ui/shellStore';
import { openDocument } from '../../../web/shell/tabs/navigation';
import { tabsStore } from '../../../web/shell/tabs/tabsStore';
import { applyStoredTheme, setTheme } from '../../../web/ui/theme';
import '../../../web/styles/index.css';

// The page as the application composes it.
composePage();

interface ImportCall {
  kind: 'photos' | 'recordings';
  names: string[];
  point: Point;
}

const imports: ImportCall[] = [];

/** Stand-ins: one plain note per file at the cascade's place, named after the file. */
function fakeImport(kind: ImportCall['kind']) {
  return async (files: File[], point: Point) => {
    imports.push({ kind, names: files.map((file) => file.name), point });
    const cards = files.map((file, index) => ({
      ...newNote({ x: point.x + 30 * index, y: point.y + 30 * index }, 'caveat'),
      text: file.name,
    }));
    workspaceStore.getState().changeBoard((board) => appendElements(board, cards));
  };
}

setBoardMediaImport({ insertPhotos: fakeImport('photos'), importRecordings: fakeImport('recordings') });

(window as unknown as { __boardHarness: unknown }).__boardHarness = {
  workspaceStore,
  tabsStore,
  openDocument,
  imports,
  setTheme,
  presentationStore,
  shellStore,
  setBoardMediaImport,
  dbPutImage,
  personsStore,
  placesStore,
  caseEventsStore,
  timelinesStore,
  mapsStore,
};
applyStoredTheme();
document.body.style.margin = '0';
const element = document.getElementById('root');
if (element) createRoot(element).render(<App />);
