// The person card on cork: an aged photo print with the name written under
// it, and on the `basic` and `full` displays a torn slip with the details.
import { useMemo } from 'react';
import { Group, Line, Rect, Text } from 'react-konva';
import type { PersonCardElement } from '../model/boardRecords';
import type { Theme } from '../ui/themes';
import { isFieldShown } from './cardFields';
import { agingOverlay, corkPrint } from './cardLooks';
import { cardOutlines } from './cardOutlines';
import { CoverImage } from './CoverImage';
import { useFontsVersion } from './fontsVersion';
import { elementFontFamily, fontScaleOf } from './fontScale';
import { cardInfoBox, cardPhotoRect, type CardRect } from './personCardGeometry';
import { corkPersonFullLayout, fitNameSize, orDash, type PersonCardData } from './personCardLayout';
import { TornSlip } from './RecordCardPieces';
import { CornerStamp } from './StampView';
import { effectiveStamp, type Box } from './stamps';

interface CorkPersonProps {
  el: PersonCardElement;
  theme: Theme;
  data: PersonCardData;
  image: HTMLImageElement | null;
}

interface CorkTextProps extends Box {
  text: string;
  name?: string;
  size?: number;
  family?: string;
  wrap?: 'word' | 'none';
}

/** Handwriting on a slip. */
function CorkText({ text, name, size = 21, family = 'Caveat', wrap = 'word', ...box }: CorkTextProps) {
  return (
    <Text
      name={name}
      {...box}
      width={Math.max(0, box.width)}
      height={Math.max(0, box.height)}
      text={text}
      fontFamily={family}
      fontSize={size}
      lineHeight={1.05}
      fill="#2a1b0e"
      wrap={wrap}
      ellipsis
      listening={false}
    />
  );
}

function CorkPersonPhoto({ el, data, image }: CorkPersonProps) {
  const fontsVersion = useFontsVersion();
  const p = cardPhotoRect(el);
  const m = Math.round(0.06 * p.width);
  const band = Math.round(Math.max(40, 0.21 * p.height));
  const box = { x: m, y: m, width: Math.max(0, p.width - 2 * m), height: Math.max(0, p.height - m - band) };
  const stamp = isFieldShown(el, 'stamp') ? effectiveStamp(el.stamp, undefined) : null;
  const nameWidth = p.width - 2 * m;
  const nameHeight = band - 8;
  const start = el.display === 'full' ? 22 : 26;
  // Measured again once a web font arrives.
  const fit = useMemo(
    () => fitNameSize(data.name, nameWidth, nameHeight, start),
    // eslint-disable-next-line react-hooks/exhaustive-deps -- measured again once a web font arrives
    [data.name, nameWidth, nameHeight, start, fontsVersion],
  );
  return (
    <Group x={p.x} y={p.y} rotation={p.rotation}>
      <Rect width={p.width} height={p.height} {...corkPrint()} />
      <CoverImage {...box} dark image={image} />
      <Rect {...agingOverlay(p.width, p.height)} />
      <CornerStamp stamp={stamp} {...box} />
      <Text
        name="person-name"
        x={m}
        y={p.height - band + 4}
        width={Math.max(0, nameWidth)}
        height={Math.max(0, nameHeight)}
        text={data.name}
        align="center"
        verticalAlign="middle"
        fontFamily="Caveat Brush"
        fontSize={fit.size}
        fill="#1a1410"
        wrap={fit.wrap}
        ellipsis
        listening={false}
      />
    </Group>
  );
}

function CorkPersonFull({ el, data, slip }: CorkPersonProps & { slip: CardRect }) {
  const k = fontScaleOf(el);
  const layout = corkPersonFullLayout(el, slip, data.relations.length);
  const blocks: string[] = [];
  if (isFieldShown(el, 'family')) blocks.push(`rodzina:\n${orDash(data.family)}`);
  if (isFieldShown(el, 'nationality')) blocks.push(`narodowość:\n${orDash(data.nationality)}`);
  if (isFieldShown(el, 'phone')) blocks.push(`telefon:\n${orDash(data.phones)}`);
  return (
    <>
      {layout.info !== null && <CorkText name="person-info" {...layout.info} size={20 * k} text={blocks.join('\n\n')} />}
      {layout.relations !== null && (
        <CorkText
          name="person-relations"
          {...layout.relations}
          wrap="none"
          text={data.relations.length > 0 ? data.relations.join('\n') : 'brak powiązań'}
        />
      )}
      {layout.notes !== null && (
        <CorkText
          name="person-notes"
          {...layout.notes}
          size={19 * k}
          family={elementFontFamily(el, 'Caveat')}
          text={data.notes.trim()}
        />
      )}
      {layout.divider !== null && (
        <Line points={layout.divider} stroke="rgba(42,27,14,0.35)" strokeWidth={1.5} lineCap="round" listening={false} />
      )}
    </>
  );
}

function CorkInfoSlip(props: CorkPersonProps) {
  const { el, data } = props;
  const slip = cardInfoBox(el, data.notes.trim() !== '');
  if (slip === null) return null;
  const k = fontScaleOf(el);
  const lines: string[] = [];
  if (isFieldShown(el, 'family')) lines.push(`rodzina: ${orDash(data.family)}`);
  if (isFieldShown(el, 'phone')) lines.push(`tel.: ${orDash(data.phones)}`);
  return (
    <Group x={slip.x} y={slip.y} rotation={slip.rotation}>
      <TornSlip id={el.id} width={slip.width} height={slip.height} />
      {el.display === 'full' ? (
        <CorkPersonFull {...props} slip={slip} />
      ) : (
        <CorkText
          name="person-info"
          x={12}
          y={18}
          width={slip.width - 24}
          height={slip.height - 22}
          size={23 * k}
          text={lines.join('\n')}
        />
      )}
    </Group>
  );
}

/** The bounding box of everything the card covers: it takes the pointer. */
function HitArea({ el, theme }: { el: PersonCardElement; theme: Theme }) {
  const points = cardOutlines(el, theme).flat();
  const xs = points.map((p) => p.x);
  const ys = points.map((p) => p.y);
  const x = Math.min(...xs);
  const y = Math.min(...ys);
  return <Rect x={x} y={y} width={Math.max(...xs) - x} height={Math.max(...ys) - y} fill="rgba(0,0,0,0)" />;
}

export function CorkPersonCard(props: CorkPersonProps) {
  const { el, theme } = props;
  return (
    <>
      <HitArea el={el} theme={theme} />
      {el.display === 'full' && <CorkInfoSlip {...props} />}
      <CorkPersonPhoto {...props} />
      {el.display === 'basic' && <CorkInfoSlip {...props} />}
    </>
  );
}
