// A path node that parses each outline once for all the nodes that draw it:
// a map may carry thousands of pins of the same outline. The node draws
// exactly as a Konva Path of the same data (and answers to its class name);
// only the parsing is shared. Drawn in react-konva as `<SymbolPath … />`.
import Konva from 'konva';
import type { PathConfig } from 'konva/lib/shapes/Path';
import type { KonvaNodeComponent } from 'react-konva';

type Parsed = Pick<Konva.Path, 'dataArray' | 'pathLength'>;

const parsed = new Map<string, Parsed>();
/** Outlines kept at most; the map symbols use a handful. */
const MAX_PARSED = 64;

function parsedOutline(data: string): Parsed {
  let entry = parsed.get(data);
  if (!entry) {
    const dataArray = Konva.Path.parsePathData(data);
    entry = { dataArray, pathLength: Konva.Path.getPathLength(dataArray) };
    if (parsed.size >= MAX_PARSED) parsed.clear();
    parsed.set(data, entry);
  }
  return entry;
}

export class SharedPath extends Konva.Path {
  override _readDataAttribute(): void {
    const { dataArray, pathLength } = parsedOutline(this.data());
    this.dataArray = dataArray;
    this.pathLength = pathLength;
  }
}

// react-konva makes a node of the class named by the element's type.
(Konva as unknown as Record<string, unknown>).SharedPath = SharedPath;

export const SymbolPath = 'SharedPath' as unknown as KonvaNodeComponent<Konva.Path, PathConfig>;
