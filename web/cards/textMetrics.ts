// Measuring and wrapping canvas text with one off-screen 2-D context, kept
// for the page's life: cards measure on every render.

type Measure = (text: string) => number;

let context: CanvasRenderingContext2D | null | undefined;

function measuringContext(): CanvasRenderingContext2D | null {
  if (context !== undefined) return context;
  try {
    context = typeof document === 'undefined' ? null : document.createElement('canvas').getContext('2d');
  } catch {
    context = null;
  }
  return context;
}

/**
 * The canvas font text of a family at a size. A family name with a blank is
 * quoted, as the scene graph's text nodes do, so widths match theirs; generic
 * names such as sans-serif stay bare.
 */
export function canvasFont(family: string, size: number, weight = ''): string {
  const name = family.includes(' ') && !/["']/.test(family) ? `"${family}"` : family;
  return `${weight} ${size}px ${name}`.trim();
}

/** Width of one line of text, or null without a document or a 2-D context. */
export function measureTextOrNull(text: string, family: string, size: number, weight = ''): number | null {
  const ctx = measuringContext();
  if (ctx === null) return null;
  ctx.font = canvasFont(family, size, weight);
  return ctx.measureText(text).width;
}

/**
 * Width in board units of one line of text. Without a document or a 2-D
 * context the width is estimated as 0.55 × size per UTF-16 code unit.
 */
export function measureText(text: string, family: string, size: number, weight = ''): number {
  return measureTextOrNull(text, family, size, weight) ?? text.length * size * 0.55;
}

const RUNS = /\s+|\S+/g;

/**
 * Inserts line breaks inside words wider than `maxWidth`; blanks and line
 * breaks of the text stay exactly. Breaking lines at blanks is left to the
 * canvas text's own word wrap.
 */
export function wrapByWidth(text: string, maxWidth: number, measure: Measure): string {
  if (!(maxWidth > 0)) return text;
  const runs = text.match(RUNS);
  if (runs === null) return text;
  let out = '';
  for (const run of runs) {
    if (/^\s/.test(run) || measure(run) <= maxWidth) {
      out += run;
      continue;
    }
    let piece = '';
    for (const char of run) {
      if (piece !== '' && measure(piece + char) > maxWidth) {
        out += `${piece}\n`;
        piece = char;
      } else {
        piece += char;
      }
    }
    out += piece;
  }
  return out;
}

export function wrapText(text: string, maxWidth: number, family: string, size: number): string {
  return wrapByWidth(text, maxWidth, (part) => measureText(part, family, size));
}

/** Test seam: forget the measuring context so the next call makes a new one. */
export function resetMeasuringContext(): void {
  context = undefined;
}
