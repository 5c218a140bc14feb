// The person card on paper: a printed file card with a mounted photo and
// labelled fields in Courier Prime.
import { Group, Line, Rect, Text } from 'react-konva';
import type { CardStamp, PersonCardElement } from '../model/boardRecords';
import { isFieldShown } from './cardFields';
import { paperSheet, shadow } from './cardLooks';
import { CoverImage } from './CoverImage';
import { elementFontFamily, fontScaleOf } from './fontScale';
import {
  orDash,
  paperPersonBasicLayout,
  paperPersonFullLayout,
  type PaperRow,
  type PersonCardData,
} from './personCardLayout';
import { FileCardHeader, PaperCaption } from './RecordCardPieces';
import { SpacedLine } from './SpacedLine';
import { CornerStamp } from './StampView';
import { defaultStampText, effectiveStamp, type Box } from './stamps';
import { wrapText } from './textMetrics';

interface PaperPersonProps {
  el: PersonCardElement;
  data: PersonCardData;
  image: HTMLImageElement | null;
}

/** A photo on a white mat, with the card's stamp in its corner. */
function PaperPhoto({ box, image, stamp }: { box: Box; image: HTMLImageElement | null; stamp: CardStamp | null }) {
  return (
    <>
      <Rect
        x={box.x - 3}
        y={box.y - 3}
        width={Math.max(0, box.width + 6)}
        height={Math.max(0, box.height + 6)}
        fill="#ffffff"
        stroke="#d5dce4"
        strokeWidth={1}
        {...shadow('#000', 3, 0, 0, 0.18)}
        listening={false}
      />
      <CoverImage {...box} dark={false} image={image} />
      <CornerStamp stamp={stamp} {...box} />
    </>
  );
}

function SmallLabel({ x = 0, y, width, text }: { x?: number; y: number; width: number; text: string }) {
  return (
    <SpacedLine
      x={x}
      y={y}
      width={width}
      height={9}
      text={text}
      fontFamily="Courier Prime"
      fontSize={9}
      letterSpacing={1.5}
      fill="#7b8794"
    />
  );
}

/** A labelled field over a dotted line. */
function PaperField({ x, y, width, label, value, bold }: { x: number; y: number; width: number; label: string; value: string; bold: boolean }) {
  return (
    <Group x={x} y={y} listening={false}>
      <SmallLabel y={0} width={width} text={label} />
      <Text
        name="person-field"
        y={11}
        width={Math.max(0, width)}
        text={value}
        fontFamily="Courier Prime"
        fontStyle={bold ? 'bold' : 'normal'}
        fontSize={bold ? 15 : 14}
        fill="#1f2a37"
        wrap="none"
        ellipsis
      />
      <Line points={[0, 29, width, 29]} stroke="#b9c2cc" strokeWidth={1} dash={[2, 3]} />
    </Group>
  );
}

function rowValue(row: PaperRow, data: PersonCardData): string {
  switch (row.key) {
    case 'name':
      return data.name;
    case 'family':
      return orDash(data.family);
    case 'nationality':
      return orDash(data.nationality);
    default:
      return orDash(data.phones);
  }
}

interface PaperSectionProps {
  /** The card's width. */
  width: number;
  place: { y: number; textY: number; height: number };
  label: string;
  name: string;
  text: string;
  fontFamily: string;
  fontSize: number;
  /** 'none' keeps each line whole; without it, words wrap. */
  wrap?: 'none';
}

/** A small label across the card over its block of text. */
function PaperSection({ width, place, label, name, text, fontFamily, fontSize, wrap }: PaperSectionProps) {
  return (
    <>
      <SmallLabel x={14} y={place.y} width={width - 28} text={label} />
      <Text
        name={name}
        x={14}
        y={place.textY}
        width={Math.max(0, width - 28)}
        height={place.height}
        text={text}
        fontFamily={fontFamily}
        fontSize={fontSize}
        lineHeight={1.2}
        fill="#1f2a37"
        wrap={wrap}
        ellipsis
        listening={false}
      />
    </>
  );
}

function PaperPersonFull({ el, data, image, stamp }: PaperPersonProps & { stamp: CardStamp | null }) {
  const W = el.width;
  const k = fontScaleOf(el);
  const layout = paperPersonFullLayout(el, data.relations.length);
  const family = elementFontFamily(el, 'Courier Prime');
  return (
    <>
      <PaperPhoto box={layout.photo} image={image} stamp={stamp} />
      {layout.rows.map((row) => (
        <PaperField
          key={row.key}
          x={layout.fx}
          y={row.y}
          width={layout.fieldWidth}
          label={row.label}
          value={rowValue(row, data)}
          bold={row.key === 'name'}
        />
      ))}
      {layout.relations !== null && (
        <PaperSection
          width={W}
          place={layout.relations}
          label="POWIĄZANIA"
          name="person-relations"
          text={data.relations.length > 0 ? data.relations.join('\n') : '—'}
          fontFamily="Courier Prime"
          fontSize={13}
          wrap="none"
        />
      )}
      {layout.notes !== null && (
        <PaperSection
          width={W}
          place={layout.notes}
          label="NOTATKI"
          name="person-notes"
          text={wrapText(orDash(data.notes), W - 28, family, 13 * k)}
          fontFamily={family}
          fontSize={13 * k}
        />
      )}
    </>
  );
}

export function PaperPersonCard(props: PaperPersonProps) {
  const { el, data, image } = props;
  const W = el.width;
  const H = el.height;
  const stamp = isFieldShown(el, 'stamp') ? effectiveStamp(el.stamp, defaultStampText(el, true)) : null;
  let body;
  if (el.display === 'photo') {
    body = (
      <>
        <PaperPhoto box={{ x: 14, y: 50, width: W - 28, height: H - 92 }} image={image} stamp={stamp} />
        <PaperCaption name="person-name" y={H - 32} width={W} text={data.name} />
      </>
    );
  } else if (el.display === 'basic') {
    const layout = paperPersonBasicLayout(el);
    body = (
      <>
        <PaperPhoto box={layout.photo} image={image} stamp={stamp} />
        {layout.rows.map((row) => (
          <PaperField
            key={row.key}
            x={14}
            y={row.y}
            width={layout.rowWidth}
            label={row.label}
            value={rowValue(row, data)}
            bold={row.key === 'name'}
          />
        ))}
      </>
    );
  } else {
    body = <PaperPersonFull {...props} stamp={stamp} />;
  }
  return (
    <>
      <Rect width={W} height={H} {...paperSheet()} />
      <FileCardHeader title="QUOVRA OSOBOWE" width={W} titleY={22} ruleY={38} />
      {body}
    </>
  );
}
