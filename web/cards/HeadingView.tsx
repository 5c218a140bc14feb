// The heading card: a white strip with a navy bar on paper, a torn banner on cork.
import { useMemo } from 'react';
import { Line, Rect } from 'react-konva';
import type { HeadingElement } from '../model/boardRecords';
import { fontFamily, type Theme } from '../ui/themes';
import { SpacedLine } from './SpacedLine';
import { tornEdgePoints } from './tornEdge';
import { useDecoratedBox } from './visibleArea';
import { shadow } from './cardLooks';

/** `editing`: the inline editor lies over the heading, which is drawn without text. */
export function HeadingView({ el, theme, editing = false }: { el: HeadingElement; theme: Theme; editing?: boolean }) {
  const paper = theme.board.kind === 'grid';
  const W = el.width;
  const H = el.height;
  const pad = paper ? 24 : 18;
  const box = useDecoratedBox(el);
  const outline = useMemo(
    () => (paper ? null : tornEdgePoints(el.id, W, H, 4, ['left', 'right'], box)),
    [paper, el.id, W, H, box],
  );
  return (
    <>
      {outline === null ? (
        <>
          <Rect
            width={W}
            height={H}
            fill="#ffffff"
            cornerRadius={2}
            {...shadow('#0b1a2a', 8, 1, 3, 0.2)}
          />
          <Rect width={8} height={H} fill="#1f3a5f" cornerRadius={[2, 0, 0, 2]} />
        </>
      ) : (
        <Line
          points={outline}
          closed
          fill="#e8dcc0"
          {...shadow('#140800', 10, 2, 5, 0.5)}
        />
      )}
      <SpacedLine
        name="heading-text"
        x={pad}
        width={Math.max(0, W - 2 * pad)}
        height={H}
        text={editing ? '' : el.text}
        verticalAlign="middle"
        align={paper ? 'left' : 'center'}
        fontFamily={fontFamily(el.font)}
        fontStyle={el.font === 'courier-prime' ? 'bold' : 'normal'}
        fontSize={el.size}
        letterSpacing={paper ? 1 : 0}
        fill={paper ? '#17202c' : '#1d130b'}
        ellipsis
      />
    </>
  );
}
