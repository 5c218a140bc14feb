// One line of letter-spaced text (stamps, headings, folder tabs), laid out
// once per change rather than on every frame: the scene graph's own text
// draws letter-spaced text a character at a time, which made a board full of
// stamped photos slow to pan.
import { canvasFont, measureText } from './textMetrics';

export interface SpacedLineSettings {
  text: string;
  width: number;
  fontFamily: string;
  fontSize: number;
  fontStyle?: string;
  letterSpacing: number;
  align?: 'left' | 'center' | 'right';
  /** Cut with "…" where the text is wider than the box. */
  ellipsis?: boolean;
}

export interface SpacedLineLayout {
  font: string;
  text: string;
  /** Where the line starts in the box. */
  x: number;
  width: number;
}

const graphemes = (text: string): string[] => Array.from(text);

/** Width of a letter-spaced line: the spacing follows every character. */
export function spacedWidth(text: string, family: string, size: number, weight: string, spacing: number): number {
  return measureText(text, family, size, weight) + spacing * graphemes(text).length;
}

export function layoutSpacedLine(settings: SpacedLineSettings): SpacedLineLayout {
  const { width, fontFamily, fontSize, letterSpacing, align = 'left', ellipsis = false } = settings;
  const weight = settings.fontStyle === 'bold' ? 'bold' : '';
  const measure = (text: string): number => spacedWidth(text, fontFamily, fontSize, weight, letterSpacing);
  let text = settings.text;
  let textWidth = measure(text);
  if (ellipsis && textWidth > width) {
    const chars = graphemes(text);
    while (chars.length > 0 && measure(`${chars.join('')}…`) > width) chars.pop();
    text = `${chars.join('')}…`;
    textWidth = measure(text);
  }
  const x = align === 'center' ? (width - textWidth) / 2 : align === 'right' ? width - textWidth : 0;
  return { font: canvasFont(fontFamily, fontSize, weight), text, x, width: textWidth };
}


/** WebKit before its canvas letter spacing draws a character at a time. */
function hasNativeSpacing(ctx: CanvasRenderingContext2D): boolean {
  return typeof (ctx as { letterSpacing?: unknown }).letterSpacing === 'string';
}

/** Draws the line with its middle at y, by the canvas's own letter spacing where there is one. */
export function drawSpacedLine(ctx: CanvasRenderingContext2D, layout: SpacedLineLayout, y: number, spacing: number): void {
  ctx.font = layout.font;
  ctx.textBaseline = 'middle';
  if (hasNativeSpacing(ctx)) {
    ctx.letterSpacing = `${spacing}px`;
    ctx.fillText(layout.text, layout.x, y);
    ctx.letterSpacing = '0px';
    return;
  }
  let x = layout.x;
  for (const char of graphemes(layout.text)) {
    ctx.fillText(char, x, y);
    x += ctx.measureText(char).width + spacing;
  }
}
