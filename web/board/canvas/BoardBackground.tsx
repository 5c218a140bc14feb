// The board background: one rectangle of the background colour and over it
// the repeated tile, only as large as the visible area plus two tiles; never
// hit-tested. During a pan or zoom gesture the view controller moves the two
// rectangles itself (see `placeBackground`).
import type Konva from 'konva';
import { Rect } from 'react-konva';
import type { BoardViewport } from '../../model/boardRecords';
import type { Theme } from '../../ui/themes';
import type { BoardRect } from '../../model/boardGeometry';
import { backgroundArea } from './backgroundArea';
import { boardTile } from './boardTiles';

export const BACKGROUND_NAME = 'board-background';

interface BoardBackgroundProps {
  theme: Theme;
  viewport: BoardViewport;
  width: number;
  height: number;
  /** Rectangles the background must also cover (export regions). */
  extra?: readonly BoardRect[];
}

export function BoardBackground({ theme, viewport, width, height, extra }: BoardBackgroundProps) {
  const tile = boardTile(theme);
  const area = backgroundArea(viewport, { width, height }, tile.width, extra);
  return (
    <>
      <Rect name={BACKGROUND_NAME} {...area} fill={theme.board.background} listening={false} perfectDrawEnabled={false} />
      <Rect
        name={BACKGROUND_NAME}
        {...area}
        fillPatternImage={tile as unknown as HTMLImageElement}
        fillPatternRepeat="repeat"
        listening={false}
        perfectDrawEnabled={false}
      />
    </>
  );
}

/** Moves the background rectangles of a layer to cover the view. */
export function placeBackground(layer: Konva.Layer, viewport: BoardViewport, size: { width: number; height: number }, tileSize: number): void {
  const area = backgroundArea(viewport, size, tileSize);
  for (const node of layer.find(`.${BACKGROUND_NAME}`)) node.setAttrs(area);
}
