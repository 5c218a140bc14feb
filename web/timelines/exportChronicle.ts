// Exporting a chronicle: fonts fetched, the rows gathered, the PDF writer or
// the page painter loaded on first use, the file handed to the save module.
import { hasSaveHandler, safeFileName, saveBlob } from '../model/saveBlob';
import { workspaceStore } from '../model/workspaceStore';
import { chronicleDocRows, type ChronicleDoc, type ChronicleExportOptions, type ChronicleSource } from './chronicleDoc';
import { fetchChronicleFonts } from './pdfFonts';

export const DEFAULT_CHRONICLE_TITLE = 'Kronika';
/** The case name of a chronicle whose case is gone. */
export const MISSING_CASE_NAME = 'Quovra';
export const EXPORTED_TOAST = 'Wyeksportowano.';
export const PDF_FAILED_TOAST = 'Nie udało się wyeksportować kroniki do PDF.';
export const IMAGES_FAILED_TOAST = 'Nie udało się wyeksportować kroniki jako obrazów.';

function caseName(caseId: string): string {
  return workspaceStore.getState().cases.find((record) => record.id === caseId)?.name ?? MISSING_CASE_NAME;
}

/** "kronika-<case>", and "-<title>" when the title is set and is not the default one. */
export function chronicleFileBase(name: string, title: string): string {
  const base = `kronika-${safeFileName(name)}`;
  return title.trim() !== '' && title !== DEFAULT_CHRONICLE_TITLE ? `${base}-${safeFileName(title)}` : base;
}

async function buildFile(doc: ChronicleDoc, base: string, options: ChronicleExportOptions): Promise<[Blob, string]> {
  const fonts = await fetchChronicleFonts();
  if (options.format === 'png') {
    const { buildChronicleImages } = await import('./chronicleImages');
    const images = await buildChronicleImages(doc, fonts, options.dpi ?? 300);
    return [images.blob, images.zip ? `${base}-strony.zip` : `${base}.png`];
  }
  const { buildChroniclePdf } = await import('./chroniclePdf');
  const bytes = await buildChroniclePdf(doc, fonts);
  return [new Blob([bytes as Uint8Array<ArrayBuffer>], { type: 'application/pdf' }), `${base}.pdf`];
}

/** True when the file was saved; false when the user cancelled the save or the export failed (with its toast). */
export async function exportChronicle(src: ChronicleSource, options: ChronicleExportOptions): Promise<boolean> {
  const { toast } = workspaceStore.getState();
  try {
    const name = caseName(src.caseId);
    const doc: ChronicleDoc = {
      caseName: name,
      title: src.title.trim() === '' ? DEFAULT_CHRONICLE_TITLE : src.title,
      generatedAt: new Date(),
      rows: chronicleDocRows(src, options),
      landscape: options.landscape,
      includeNotes: options.includeNotes,
    };
    const [blob, fileName] = await buildFile(doc, chronicleFileBase(name, src.title), options);
    if (!(await saveBlob(blob, fileName))) return false;
    if (!hasSaveHandler()) toast('info', EXPORTED_TOAST);
    return true;
  } catch (failure) {
    console.warn('Eksport kroniki', failure);
    toast('error', options.format === 'png' ? IMAGES_FAILED_TOAST : PDF_FAILED_TOAST);
    return false;
  }
}
