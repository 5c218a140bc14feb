// The chronicle export dialog in a root of its own on the document body, so
// that the card's menu, its panel and the events drawer can open it alike.
import { createRoot, type Root } from 'react-dom/client';
import type { ChronicleSource } from './chronicleDoc';
import { ChronicleExportDialog } from './ChronicleExportDialog';

export const CHRONICLE_DIALOG_ROOT_ID = 'chronicle-pdf-dialog';

let root: Root | null = null;
let openings = 0;

function dialogRoot(): Root {
  if (root === null) {
    const element = document.createElement('div');
    element.id = CHRONICLE_DIALOG_ROOT_ID;
    document.body.append(element);
    root = createRoot(element);
  }
  return root;
}

/** Opens a fresh dialog for the source: every opening starts from the defaults. */
export function openChronicleExport(src: ChronicleSource): void {
  const target = dialogRoot();
  openings += 1;
  target.render(<ChronicleExportDialog key={openings} src={src} onClose={() => target.render(null)} />);
}

/** The events drawer's export: the whole case as one chronicle, without timelines. */
export function openCaseChronicleExport(caseId: string): void {
  openChronicleExport({ caseId, title: 'Kronika', filter: {}, includeTimelines: false });
}
