// Writes the transformer's result into the board: each node's scale folded
// into its element's size (at least 24 units), the scale and skew reset, and
// a map window's view rescaled so the same part of the map stays visible.
import type Konva from 'konva';
import type { BoardElement, MapViewport } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import { currentBasemaps } from '../../model/basemaps';
import { currentMaps } from '../../model/docStores';
import type { ThemeId } from '../../ui/themes';
import { sizeFromTransform } from '../../model/boardGeometry';
import { caseMap } from '../../model/boardTree';
import { windowContentRect } from '../../cards/windowFrames';
import { mapWindowRescale } from '../../cards/windowItems';
import { soundWindowView } from '../../maps/mapWindows';
import { MIN_ELEMENT_SIZE } from '../../model/limits';

export { MIN_ELEMENT_SIZE };

export function commitTransform(
  nodes: readonly Konva.Node[],
  elementsById: ReadonlyMap<string, BoardElement>,
  caseId: string,
  themeId: ThemeId,
): void {
  const changes = new Map<string, Partial<BoardElement> & { view?: MapViewport }>();
  for (const node of nodes) {
    const element = elementsById.get(node.id());
    const geometry = sizeFromTransform(
      {
        x: node.x(),
        y: node.y(),
        rotation: node.rotation(),
        width: node.width(),
        height: node.height(),
        scaleX: node.scaleX(),
        scaleY: node.scaleY(),
      },
      MIN_ELEMENT_SIZE,
    );
    node.scale({ x: 1, y: 1 });
    node.skew({ x: 0, y: 0 });
    if (!element || element.kind === 'connection') continue;
    const change: Partial<BoardElement> & { view?: MapViewport } = { ...geometry };
    if (element.kind === 'mapWindow') {
      const map = caseMap(currentMaps(), element.mapId, caseId);
      const basemap = map === undefined ? undefined : getOwn(currentBasemaps(), map.basemap);
      const rescale = mapWindowRescale();
      if (map && basemap && rescale) {
        const before = windowContentRect(element, themeId);
        const after = windowContentRect(geometry, themeId);
        change.view = rescale(soundWindowView(element.view, basemap), basemap, before, after);
      }
    }
    changes.set(element.id, change);
  }
  if (changes.size === 0) return;
  workspaceStore.getState().changeBoard(
    (board) => ({
      ...board,
      elements: board.elements.map((element) => {
        const change = changes.get(element.id);
        return change === undefined ? element : ({ ...element, ...change } as BoardElement);
      }),
      updatedAt: Date.now(),
    }),
    { record: false },
  );
}
