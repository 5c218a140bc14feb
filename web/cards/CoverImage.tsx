// A picture cropped to fill its box, or the placeholder while there is none.
import type Konva from 'konva';
import { useMemo } from 'react';
import { Group, Rect, Shape } from 'react-konva';
import { coverCrop } from './coverCrop';

export function ImagePlaceholder({ width, height, dark }: { width: number; height: number; dark: boolean }) {
  return (
    <Group listening={false}>
      <Rect width={width} height={height} fill={dark ? '#4d4943' : '#a7afb8'} />
      <Rect
        width={width}
        height={height}
        fillLinearGradientStartPoint={{ x: 0, y: 0 }}
        fillLinearGradientEndPoint={{ x: width, y: height }}
        fillLinearGradientColorStops={[0, 'rgba(255,255,255,0.18)', 1, 'rgba(0,0,0,0.18)']}
      />
    </Group>
  );
}

/** Draws the crop of the image at the box size, smoothed at high quality. */
function drawCover(image: HTMLImageElement, width: number, height: number) {
  const crop = coverCrop(image.naturalWidth, image.naturalHeight, width, height);
  return (context: Konva.Context): void => {
    context.setAttr('imageSmoothingEnabled', true);
    context.setAttr('imageSmoothingQuality', 'high');
    context.drawImage(image, crop.x, crop.y, crop.width, crop.height, 0, 0, width, height);
  };
}

interface CoverImageProps {
  x: number;
  y: number;
  width: number;
  height: number;
  dark: boolean;
  image: HTMLImageElement | null;
}

export function CoverImage({ x, y, width, height, dark, image }: CoverImageProps) {
  const hasBox = width > 0 && height > 0;
  const draw = useMemo(() => (image !== null && hasBox ? drawCover(image, width, height) : null), [image, hasBox, width, height]);
  return (
    <Group x={x} y={y} listening={false}>
      {draw !== null ? (
        <Shape name="cover-image" width={width} height={height} sceneFunc={draw} listening={false} />
      ) : (
        <ImagePlaceholder width={Math.max(0, width)} height={Math.max(0, height)} dark={dark} />
      )}
    </Group>
  );
}
