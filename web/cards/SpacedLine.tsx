// A single line of letter-spaced text as a scene node.
import type Konva from 'konva';
import { useMemo } from 'react';
import { Shape } from 'react-konva';
import { useFontsVersion } from './fontsVersion';
import { drawSpacedLine, layoutSpacedLine, type SpacedLineSettings } from './spacedLine';

interface SpacedLineProps extends SpacedLineSettings {
  x?: number;
  y?: number;
  height: number;
  fill: string;
  /** Where the line stands in the box's height. */
  verticalAlign?: 'top' | 'middle';
  name?: string;
}

export function SpacedLine({ x = 0, y = 0, height, fill, verticalAlign = 'top', name, ...settings }: SpacedLineProps) {
  const fontsVersion = useFontsVersion();
  const { text, width, fontFamily, fontSize, fontStyle, letterSpacing, align, ellipsis } = settings;
  // The fonts counter is a dependency: widths change once a web font arrives.
  const layout = useMemo(
    () => layoutSpacedLine({ text, width, fontFamily, fontSize, fontStyle, letterSpacing, align, ellipsis }),
    // eslint-disable-next-line react-hooks/exhaustive-deps -- laid out again once a web font arrives
    [text, width, fontFamily, fontSize, fontStyle, letterSpacing, align, ellipsis, fontsVersion],
  );
  const middle = verticalAlign === 'middle' ? height / 2 : fontSize / 2;
  const draw = useMemo(
    () => (context: Konva.Context) => {
      const ctx = context._context;
      ctx.fillStyle = fill;
      drawSpacedLine(ctx, layout, middle, letterSpacing);
    },
    [layout, middle, letterSpacing, fill],
  );
  return (
    <Shape
      name={name}
      x={x}
      y={y}
      width={width}
      height={height}
      text={layout.text}
      sceneFunc={draw}
      listening={false}
    />
  );
}
