// The contrast of the interface's texts in both themes, computed from the
// style sheets themselves: each text's colour on the surface it lies on, that
// surface laid over what is under it (the board's paper or cork for the
// panels floating over a board). WCAG: at least 4.5:1, 3:1 for large headings.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';

const STYLES = join(process.cwd(), 'web/styles');

interface Rule {
  selectors: string[];
  declarations: Map<string, string>;
}

/** The rules of the page's one style sheet, in the order of its imports; rules inside at-rules are left out. */
function readRules(): Rule[] {
  const index = readFileSync(join(STYLES, 'index.css'), 'utf8');
  const files = [...index.matchAll(/@import '\.\/([^']+)'/g)].map((match) => match[1]);
  const rules: Rule[] = [];
  for (const file of files) {
    let css = readFileSync(join(STYLES, file), 'utf8').replace(/\/\*[\s\S]*?\*\//g, '');
    // At-rules with blocks of rules (@media, @keyframes, @supports) and @font-face.
    css = css.replace(/@[a-z-]+[^{;]*\{(?:[^{}]*\{[^{}]*\})*[^{}]*\}/g, '');
    for (const match of css.matchAll(/([^{}]+)\{([^{}]*)\}/g)) {
      const selectors = match[1].split(',').map((selector) => selector.trim().replace(/\s+/g, ' '));
      const declarations = new Map<string, string>();
      for (const part of match[2].split(';')) {
        const colon = part.indexOf(':');
        if (colon > 0) declarations.set(part.slice(0, colon).trim(), part.slice(colon + 1).trim());
      }
      rules.push({ selectors, declarations });
    }
  }
  return rules;
}

const RULES = readRules();

/** The value the last rule naming exactly this selector gives the property. */
function declared(selector: string, property: string): string | undefined {
  let value: string | undefined;
  for (const rule of RULES) {
    if (!rule.selectors.includes(selector)) continue;
    const found = rule.declarations.get(property) ?? (property === 'background' ? rule.declarations.get('background-color') : undefined);
    if (found !== undefined) value = found;
  }
  return value;
}

type Theme = 'pd' | 'crime';
type Rgba = [number, number, number, number];

function tokens(theme: Theme): Map<string, string> {
  const values = new Map<string, string>();
  const scopes = theme === 'crime' ? [':root', ":root[data-theme='crime']"] : [':root'];
  for (const scope of scopes) {
    for (const rule of RULES) {
      if (!rule.selectors.includes(scope)) continue;
      for (const [name, value] of rule.declarations) if (name.startsWith('--')) values.set(name, value);
    }
  }
  return values;
}

function hexColour(text: string): Rgba {
  let hex = text.slice(1);
  if (hex.length === 3 || hex.length === 4) hex = [...hex].map((digit) => digit + digit).join('');
  const byte = (i: number) => parseInt(hex.slice(i, i + 2), 16);
  return [byte(0), byte(2), byte(4), hex.length === 8 ? byte(6) / 255 : 1];
}

/** A colour value of the style sheets: hex, transparent, var() and color-mix(in srgb, X p%, transparent). */
function colour(value: string, theme: Theme): Rgba {
  const text = value.trim();
  const variable = /^var\((--[\w-]+)\)$/.exec(text);
  if (variable) {
    const token = tokens(theme).get(variable[1]);
    if (token === undefined) throw new Error(`no token ${variable[1]}`);
    return colour(token, theme);
  }
  if (text === 'transparent') return [0, 0, 0, 0];
  if (text.startsWith('#')) return hexColour(text);
  const mix = /^color-mix\(in srgb, (.+) (\d+)%, transparent\)$/.exec(text);
  if (mix) {
    const [r, g, b, a] = colour(mix[1], theme);
    return [r, g, b, (a * Number(mix[2])) / 100];
  }
  throw new Error(`a colour the test does not read: ${text}`);
}

/** `top` painted over the opaque colour `under`. */
function over(top: Rgba, under: Rgba): Rgba {
  const a = top[3];
  return [0, 1, 2].map((i) => top[i] * a + under[i] * (1 - a)).concat(1) as Rgba;
}

function luminance([r, g, b]: Rgba): number {
  const linear = (c: number) => {
    const s = c / 255;
    return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

function contrast(a: Rgba, b: Rgba): number {
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

// What lies under a panel floating over a board: the paper and its grid lines
// (Papier), the lightest and darkest of the cork tile (Tablica: its base ±20
// and its light and dark dots).
const BOARD: Record<Theme, string[]> = {
  pd: ['#f4f6f8', '#d5dce4'],
  crime: ['#bc8d5e', '#947a4a', '#c99c6c', '#79502a'],
};
const PAGE = (theme: Theme) => [declared('body', 'background') ?? '', theme] as const;

interface Case {
  name: string;
  /** Selectors whose colour the text takes, the first that declares one. */
  text: string[];
  /** The surfaces under the text, top first, each the first of its selectors that declares a background. */
  layers: string[][];
  /** Under everything: the board, or the page. */
  ground: 'board' | 'page';
  large?: boolean;
}

const CASES: Case[] = [
  { name: 'quick start heading', text: ['.quick-start h2', '.quick-start'], layers: [['.quick-start']], ground: 'board' },
  { name: 'quick start tip', text: ['.quick-start-tip', '.quick-start'], layers: [['.quick-start']], ground: 'board' },
  { name: 'quick start button', text: ['.quick-start button', 'button'], layers: [['.quick-start button', 'button'], ['.quick-start']], ground: 'board' },
  { name: 'hint bar', text: ['.hint-bar'], layers: [['.hint-bar']], ground: 'board' },
  { name: 'drawer heading', text: ['.drawer-head h2', 'body'], layers: [['.drawer']], ground: 'page' },
  { name: 'drawer text', text: ['.drawer', 'body'], layers: [['.drawer']], ground: 'page' },
  { name: 'drawer empty text', text: ['.drawer-empty'], layers: [['.drawer']], ground: 'page' },
  { name: 'drawer button', text: ['button'], layers: [['button'], ['.drawer']], ground: 'page' },
  { name: 'drawer event title', text: ['.lib-event-title'], layers: [['.drawer']], ground: 'page' },
  { name: 'dialog text', text: ['.modal', 'body'], layers: [['.modal']], ground: 'page' },
  { name: 'dialog hint', text: ['.modal p.new-case-hint'], layers: [['.modal']], ground: 'page' },
  { name: 'dialog field error', text: ['.field-error'], layers: [['.modal']], ground: 'page' },
  { name: 'dialog section heading', text: ['.settings-section h3'], layers: [['.modal']], ground: 'page' },
  { name: 'dialog primary button', text: ['.modal-actions button.primary'], layers: [['.modal-actions button.primary'], ['.modal']], ground: 'page' },
  { name: 'dialog delete button', text: ['button.danger'], layers: [['button.danger'], ['.modal']], ground: 'page' },
  { name: 'dialog button', text: ['button'], layers: [['button'], ['.modal']], ground: 'page' },
];

function firstDeclared(selectors: string[], property: string): string {
  for (const selector of selectors) {
    const value = declared(selector, property);
    if (value !== undefined) return value;
  }
  throw new Error(`none of ${selectors.join(', ')} declares ${property}`);
}

/** The lowest contrast of the case's text over every ground colour under it. */
function lowestContrast(theme: Theme, c: Case): number {
  const grounds = c.ground === 'board' ? BOARD[theme] : [colourText(...PAGE(theme))];
  const text = colour(firstDeclared(c.text, 'color'), theme);
  return Math.min(
    ...grounds.map((ground) => {
      let under = hexColour(ground);
      for (const layer of [...c.layers].reverse()) under = over(colour(firstDeclared(layer, 'background'), theme), under);
      return contrast(over(text, under), under);
    }),
  );
}

function colourText(value: string, theme: Theme): string {
  const [r, g, b] = colour(value, theme);
  return `#${[r, g, b].map((c) => Math.round(c).toString(16).padStart(2, '0')).join('')}`;
}

describe('the contrast of the interface texts', () => {
  for (const theme of ['pd', 'crime'] as const) {
    it.each(CASES.map((c) => [c.name, c] as const))(`${theme}: %s`, (_name, c) => {
      expect(lowestContrast(theme, c)).toBeGreaterThanOrEqual(c.large === true ? 3 : 4.5);
    });
  }

  it('reads the colours the quick start had with no backing of its own as too faint', () => {
    // The light interface text straight on the paper and on the cork.
    const bare = (theme: Theme, token: string) =>
      Math.min(...BOARD[theme].map((ground) => contrast(colour(`var(${token})`, theme), hexColour(ground))));
    expect(bare('pd', '--text')).toBeLessThan(1.5);
    expect(bare('crime', '--text')).toBeLessThan(3);
  });
});
