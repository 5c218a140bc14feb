// Inter in the page's own font set under a family of its own, from the bytes
// the PDF embeds, so that the page pictures draw the same glyphs the PDF
// measures. A canvas that draws before a face has loaded silently uses a
// fallback, so each face is awaited.

export const PAGE_FONT_FAMILY = 'QuovraPdfInter';

let registered: Promise<void> | null = null;

async function addFaces(regular: Uint8Array<ArrayBuffer>, bold: Uint8Array<ArrayBuffer>): Promise<void> {
  const faces = [
    new FontFace(PAGE_FONT_FAMILY, regular, { weight: '400' }),
    new FontFace(PAGE_FONT_FAMILY, bold, { weight: '700' }),
  ];
  for (const face of faces) await face.load();
  for (const face of faces) document.fonts.add(face);
}

/** Registers the family once per page load; a failed registration is forgotten, so the next export tries again. */
export function registerPageFont(regular: Uint8Array<ArrayBuffer>, bold: Uint8Array<ArrayBuffer>): Promise<void> {
  if (registered === null) {
    registered = addFaces(regular, bold).catch((failure: unknown) => {
      registered = null;
      throw failure;
    });
  }
  return registered;
}
