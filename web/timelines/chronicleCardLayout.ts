// The geometry of a chronicle card's table, in card pixels.

export const CHRONICLE_COLUMNS = Object.freeze(['Kiedy', 'Gdzie', 'Kto', 'Opis'] as const);

export interface ChronicleColumn {
  x: number;
  width: number;
}

export interface ChronicleCardLayout {
  /** Text size. */
  size: number;
  lineH: number;
  /** Height of the title band. */
  head: number;
  /** Height of the column-title band. */
  colHead: number;
  /** Where the first row starts: head + colHead. */
  top: number;
  rowH: number;
  descLines: number;
  when: ChronicleColumn;
  where: ChronicleColumn;
  who: ChronicleColumn;
  desc: ChronicleColumn;
}

const SIDE = 12;
const BOTTOM = 12;
const DESC_LINES = 3;

/**
 * The table of a card `width` wide; `paper` is the paper look (grid boards),
 * `scale` the element's text scale.
 */
export function chronicleCardLayout(width: number, paper: boolean, scale: number): ChronicleCardLayout {
  const size = (paper ? 11 : 17) * scale;
  const lineH = 1.2 * size;
  const baseTitle = paper ? 14 : 26;
  const head = Math.round(40 + baseTitle * scale - baseTitle);
  const colHead = Math.round(size * 1.4 + 6);
  const rowH = Math.round(lineH * DESC_LINES + 8);

  const inner = Math.max(1, width - 2 * SIDE);
  const least = 5.5 * size;
  let when = Math.max(least, Math.round(0.2 * inner));
  let where = Math.max(least, Math.round(0.19 * inner));
  let who = Math.max(least, Math.round(0.19 * inner));
  let desc = Math.max(least, inner - when - where - who);
  const sum = when + where + who + desc;
  if (sum > inner) {
    // Multiplied before dividing, so that exact shares stay exact.
    const shrink = (w: number) => Math.floor((w * inner) / sum);
    [when, where, who, desc] = [shrink(when), shrink(where), shrink(who), shrink(desc)];
  }
  return {
    size,
    lineH,
    head,
    colHead,
    top: head + colHead,
    rowH,
    descLines: DESC_LINES,
    when: { x: SIDE, width: when },
    where: { x: SIDE + when, width: where },
    who: { x: SIDE + when + where, width: who },
    desc: { x: SIDE + when + where + who, width: desc },
  };
}

/** How many rows a card of this height shows: at least one. */
export function chronicleRowsThatFit(height: number, layout: Pick<ChronicleCardLayout, 'top' | 'rowH'>): number {
  return Math.max(1, Math.floor((height - layout.top - BOTTOM) / layout.rowH));
}
