// The photo card: a manila evidence folder on paper, a polaroid on cork.
import { Rect, Text } from 'react-konva';
import type { PhotoElement } from '../model/boardRecords';
import { fontFamily, type Theme } from '../ui/themes';
import { agingOverlay, corkPrint, FAST_DRAW, shadow } from './cardLooks';
import { CoverImage } from './CoverImage';
import { elementFontFamily, fontScaleOf } from './fontScale';
import { folderPhotoLayout, polaroidLayout } from './photoLayout';
import { CornerStamp } from './StampView';
import { effectiveStamp } from './stamps';
import { wrapText } from './textMetrics';
import { useBoardImage } from './useBoardImage';

interface LookProps {
  el: PhotoElement;
  theme: Theme;
  image: HTMLImageElement | null;
}

function FolderPhoto({ el, theme, image }: LookProps) {
  const W = el.width;
  const H = el.height;
  const { band, box, tabWidth, tabText } = folderPhotoLayout(el);
  const stamp = effectiveStamp(el.stamp, theme.photo.stamp);
  const k = fontScaleOf(el);
  const family = elementFontFamily(el, 'Courier Prime');
  return (
    <>
      <Rect width={tabWidth} height={22} cornerRadius={[6, 6, 0, 0]} fill="#d6b371" />
      <Text x={8} y={3} text={tabText} fontFamily="Courier Prime" fontSize={11} fill="#5a4320" wrap="none" listening={false} />
      <Rect
        y={16}
        width={W}
        height={Math.max(0, H - 16)}
        cornerRadius={[0, 4, 4, 4]}
        fill="#e7cc93"
        stroke="#c4a160"
        {...FAST_DRAW}
        strokeWidth={1}
        {...shadow('#0b1a2a', 10, 2, 4, 0.28)}
      />
      <Rect
        x={box.x - 3}
        y={box.y - 3}
        width={box.width + 6}
        height={box.height + 6}
        fill="#ffffff"
        {...shadow('#000', 3, 0, 0, 0.2)}
      />
      <CoverImage x={box.x} y={box.y} width={box.width} height={box.height} dark={false} image={image} />
      {el.caption !== '' && (
        <Text
          name="photo-caption"
          x={10}
          y={H - band + 7}
          width={Math.max(0, W - 20)}
          height={Math.max(0, band - 8)}
          text={wrapText(el.caption, W - 20, family, 14 * k)}
          fontFamily={family}
          fontSize={14 * k}
          fill="#3b2c14"
          ellipsis
          listening={false}
        />
      )}
      <CornerStamp stamp={stamp} {...box} />
    </>
  );
}

function PolaroidPhoto({ el, theme, image }: LookProps) {
  const W = el.width;
  const H = el.height;
  const { box } = polaroidLayout(el);
  const stamp = effectiveStamp(el.stamp, undefined);
  const k = fontScaleOf(el);
  const family = elementFontFamily(el, fontFamily(theme.noteFont));
  return (
    <>
      <Rect width={W} height={H} {...corkPrint()} />
      <CoverImage x={box.x} y={box.y} width={box.width} height={box.height} dark image={image} />
      <Rect {...agingOverlay(W, H)} />
      <CornerStamp stamp={stamp} {...box} />
      {el.caption !== '' && (
        <Text
          name="photo-caption"
          x={12}
          y={H - 44}
          width={Math.max(0, W - 24)}
          height={40}
          text={wrapText(el.caption, W - 24, family, 24 * k)}
          align="center"
          verticalAlign="middle"
          fontFamily={family}
          fontSize={24 * k}
          fill="#2a1f16"
          wrap="none"
          ellipsis
          listening={false}
        />
      )}
    </>
  );
}

export function PhotoView({ el, theme }: { el: PhotoElement; theme: Theme }) {
  const image = useBoardImage(el.imageId);
  return theme.photo.frame === 'folder' ? (
    <FolderPhoto el={el} theme={theme} image={image} />
  ) : (
    <PolaroidPhoto el={el} theme={theme} image={image} />
  );
}
