// The two TrueType faces the chronicle is written in, served with the page
// under /fonts/pdf/ and fetched at every export.

export interface ChronicleFonts {
  regular: Uint8Array<ArrayBuffer>;
  bold: Uint8Array<ArrayBuffer>;
}

export const PDF_FONT_DIR = '/fonts/pdf/';
export const PDF_FONT_REGULAR = 'Inter-Regular.ttf';
export const PDF_FONT_BOLD = 'Inter-Bold.ttf';

/** The bytes of a font file of /fonts/pdf/; rejects when it cannot be fetched. */
export async function fetchPdfFont(name: string): Promise<Uint8Array<ArrayBuffer>> {
  const response = await fetch(`${PDF_FONT_DIR}${name}`);
  if (!response.ok) throw new Error(`${PDF_FONT_DIR}${name}: ${response.status}`);
  return new Uint8Array(await response.arrayBuffer());
}

export async function fetchChronicleFonts(): Promise<ChronicleFonts> {
  const [regular, bold] = await Promise.all([fetchPdfFont(PDF_FONT_REGULAR), fetchPdfFont(PDF_FONT_BOLD)]);
  return { regular, bold };
}
