// Which map item a pressed canvas node belongs to, found by walking up from
// the node through its parents. Node names are space-separated lists, so each
// is tested with `hasName`.

/** The part of a scene-graph node the lookups read. */
export interface LookupNode {
  hasName(name: string): boolean;
  id(): string;
  getParent(): LookupNode | null;
}

function walk(node: LookupNode | null, pick: (node: LookupNode) => string | null): string | null {
  for (let current = node; current; current = current.getParent()) {
    const found = pick(current);
    if (found !== null) return found;
  }
  return null;
}

/** The nearest shape id, or "place:<id>" of the nearest place pin or area; null when none. */
export function mapItemIdAt(node: LookupNode | null): string | null {
  return walk(node, (n) => {
    if (n.hasName('map-shape')) return n.id();
    if (n.hasName('place-marker') || n.hasName('place-area')) return `place:${n.id()}`;
    return null;
  });
}

/** The nearest shape id; places are passed over. */
export function mapShapeIdAt(node: LookupNode | null): string | null {
  return walk(node, (n) => (n.hasName('map-shape') ? n.id() : null));
}

/** The id of the cell-tower station the node belongs to, else null. */
export function btsStationIdAt(node: LookupNode | null): string | null {
  return walk(node, (n) => (n.hasName('bts-station') ? n.id() : null));
}

/** Whether the node itself carries the name. */
export function nodeNamed(node: LookupNode | null, name: string): boolean {
  return node !== null && node.hasName(name);
}
