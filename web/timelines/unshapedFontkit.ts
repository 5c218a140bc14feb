// The TrueType engine the chronicle's PDF is written with: fontkit, but each
// character is set as the glyph its code point maps to, without shaping.
// Shaping a run through Inter's substitution and positioning tables costs
// about a millisecond, and the PDF writer shapes every measured and every
// drawn text: a chronicle of a thousand events took over half a minute. The
// writer uses neither the kerning nor the positions of shaped glyphs (it
// places glyphs by their advance widths), so without shaping the lines
// measure and draw alike, and every drawn glyph is one of the font's mapped
// characters, which readers turn back into text.
import fontkit from '@pdf-lib/fontkit';
import type { PDFDocument } from 'pdf-lib';

type Fontkit = Parameters<PDFDocument['registerFontkit']>[0];
type Font = ReturnType<Fontkit['create']>;
type GlyphRun = ReturnType<Font['layout']>;

type Glyph = GlyphRun['glyphs'][number];

/** The glyphs of a text, each character's glyph looked up once per font. */
function unshapedLayout(font: Font): (text: string) => GlyphRun {
  const byCodePoint = new Map<number, Glyph>();
  return (text) => {
    const glyphs: Glyph[] = [];
    for (const char of text) {
      const codePoint = char.codePointAt(0) as number;
      let glyph = byCodePoint.get(codePoint);
      if (glyph === undefined) {
        glyph = font.glyphForCodePoint(codePoint);
        byCodePoint.set(codePoint, glyph);
      }
      glyphs.push(glyph);
    }
    return { glyphs } as unknown as GlyphRun;
  };
}

export const unshapedFontkit: Fontkit = {
  create(bytes, postscriptName) {
    const font = fontkit.create(bytes, postscriptName);
    font.layout = unshapedLayout(font);
    return font;
  },
};
