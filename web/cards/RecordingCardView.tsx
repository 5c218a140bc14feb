// The recording card: a video with its poster, a sound file or a link to a
// video service, its title, meta line, first moments and the badge of its
// event. A recording whose file is gone is drawn grey.
import { Circle, Group, Label, Rect, RegularPolygon, Tag, Text } from 'react-konva';
import type { RecordingElement } from '../model/boardRecords';
import type { MediaRecord } from '../model/registryRecords';
import { getOwn } from '../model/recordHelpers';
import { useCaseEvents } from '../registry/caseEventsStore';
import type { Theme } from '../ui/themes';
import { corkPrint, paperSheet } from './cardLooks';
import { CoverImage } from './CoverImage';
import { elementFontFamily, fontScaleOf } from './fontScale';
import { formatMomentTime } from '../media/moments';
import { recordingCardLayout, type RecordingCardLayout } from './recordingLayout';
import { eventBadgeText, linkBadge, MISSING_RECORDING_TEXT, recordingKind, recordingMeta } from './recordingCardText';
import { CornerStamp } from './StampView';
import { effectiveStamp, type Box } from './stamps';
import { measureText } from './textMetrics';
import { useBoardImage } from './useBoardImage';
import { useRecordingFile } from './useRecordingFile';

interface Look {
  ink: string;
  muted: string;
}

const PAPER_LOOK: Look = { ink: '#1f2a37', muted: '#52606d' };
const CORK_LOOK: Look = { ink: '#2a1f16', muted: '#5c4b3a' };

const hasArea = (box: Box): boolean => box.width > 0 && box.height > 0;

interface CentredLabelProps {
  name?: string;
  width: number;
  height: number;
  text: string;
  fontSize: number;
  fill: string;
  /** 'none' keeps the text on one line; without it, words wrap. */
  wrap?: 'none';
}

/** A bold Courier Prime text centred in its box. */
function CentredLabel({ name, width, height, text, fontSize, fill, wrap }: CentredLabelProps) {
  return (
    <Text
      name={name}
      width={width}
      height={height}
      text={text}
      align="center"
      verticalAlign="middle"
      fontFamily="Courier Prime"
      fontStyle="bold"
      fontSize={fontSize}
      fill={fill}
      wrap={wrap}
    />
  );
}

export function DurationBadge({ right, bottom, text }: { right: number; bottom: number; text: string }) {
  const width = measureText(text, 'Courier Prime', 12, 'bold') + 6;
  return (
    <Group x={right - width} y={bottom - 18} listening={false}>
      <Rect name="recording-duration" width={width} height={18} fill="rgba(0,0,0,0.72)" cornerRadius={3} />
      <CentredLabel width={width} height={18} text={text} fontSize={12} fill="#ffffff" wrap="none" />
    </Group>
  );
}

export function SignBox({ box, sign, fill, ink }: { box: Box; sign: string; fill: string; ink: string }) {
  return (
    <Group x={box.x} y={box.y} listening={false}>
      <Rect name="recording-sign" width={box.width} height={box.height} fill={fill} cornerRadius={6} />
      <CentredLabel width={box.width} height={box.height} text={sign} fontSize={0.5 * box.height} fill={ink} wrap="none" />
    </Group>
  );
}

export function VideoBox({ box, rec, missing }: { box: Box; rec: MediaRecord | null; missing: boolean }) {
  const poster = useBoardImage(missing ? null : rec?.posterImageId);
  if (!hasArea(box)) return null;
  if (missing) {
    return (
      <Group x={box.x} y={box.y} listening={false}>
        <Rect width={box.width} height={box.height} fill="#8d939a" />
        <CentredLabel
          name="recording-missing"
          width={box.width}
          height={box.height}
          text={MISSING_RECORDING_TEXT}
          fontSize={15}
          fill="#eef0f2"
        />
      </Group>
    );
  }
  const r = Math.min(24, box.width / 5, box.height / 4);
  const cx = box.x + box.width / 2;
  const cy = box.y + box.height / 2;
  const duration = rec?.duration ?? 0;
  return (
    <>
      <CoverImage {...box} dark image={poster} />
      {r >= 6 && (
        <Group listening={false}>
          <Circle x={cx} y={cy} radius={r} fill="rgba(0,0,0,0.55)" stroke="rgba(255,255,255,0.85)" strokeWidth={2} />
          <RegularPolygon x={cx + 0.1 * r} y={cy} sides={3} radius={0.5 * r} rotation={90} fill="#ffffff" />
        </Group>
      )}
      {duration > 0 && (
        <DurationBadge right={box.x + box.width - 6} bottom={box.y + box.height - 6} text={formatMomentTime(duration)} />
      )}
    </>
  );
}

interface TextsProps {
  el: RecordingElement;
  layout: RecordingCardLayout;
  look: Look;
  paper: boolean;
  meta: string | null;
  badge: string | null;
}

export function RecordingTexts({ el, layout, look, paper, meta, badge }: TextsProps) {
  const W = el.width;
  const k = fontScaleOf(el);
  const family = elementFontFamily(el, paper ? 'Courier Prime' : 'Patrick Hand');
  const reserve = 34 * k;
  const textWidth = Math.max(0, W - layout.textX - 10);
  const lastLine = layout.momentLines.length - 1;
  const smallLine = { fontFamily: 'Courier Prime', fontSize: 12 * k, wrap: 'none', ellipsis: true, listening: false } as const;
  return (
    <>
      <Text
        name="recording-title"
        x={layout.textX}
        y={layout.titleY}
        width={textWidth}
        height={layout.titleH}
        verticalAlign="middle"
        text={el.title}
        fontFamily={family}
        fontStyle={paper ? 'bold' : 'normal'}
        fontSize={(paper ? 15 : 19) * k}
        fill={look.ink}
        wrap="none"
        ellipsis
        listening={false}
      />
      {meta !== null && meta !== '' && (
        <Text
          name="recording-meta"
          x={layout.textX}
          y={layout.metaY}
          width={textWidth}
          text={meta}
          {...smallLine}
          fill={look.muted}
        />
      )}
      {layout.momentLines.map((line, i) => (
        <Text
          key={i}
          name="recording-moment"
          x={10}
          y={layout.momentsY + i * layout.lineH}
          width={Math.max(0, W - 20 - (i === lastLine && layout.moreLabel !== null ? reserve : 0))}
          text={line}
          {...smallLine}
          fill={look.ink}
        />
      ))}
      {layout.moreLabel !== null && (
        <Text
          name="recording-more"
          x={W - 10 - reserve}
          y={layout.moreY}
          width={reserve}
          align="right"
          text={layout.moreLabel}
          fontFamily="Courier Prime"
          fontStyle="bold"
          fontSize={12 * k}
          fill={look.muted}
          listening={false}
        />
      )}
      {badge !== null && layout.badgeY !== null && (
        <Label name="recording-event" x={10} y={layout.badgeY} listening={false}>
          <Tag fill={paper ? '#1f3a5f' : '#7a2e1d'} cornerRadius={4} />
          <Text text={badge} fontFamily="Courier Prime" fontStyle="bold" fontSize={12} fill="#ffffff" padding={4} />
        </Label>
      )}
    </>
  );
}

export function RecordingCardView({ el, theme, caseId }: { el: RecordingElement; theme: Theme; caseId?: string }) {
  const { rec, missing } = useRecordingFile(el.mediaId);
  const event = useCaseEvents((s) => (el.eventId !== undefined ? getOwn(s.events, el.eventId) : undefined));
  const shownEvent = event !== undefined && (caseId === undefined || event.caseId === caseId) ? event : null;
  const paper = theme.board.kind === 'grid';
  const kind = recordingKind(el, rec);
  const layout = recordingCardLayout(el, { kind, hasEvent: shownEvent !== null });
  const look = paper ? PAPER_LOOK : CORK_LOOK;
  const W = el.width;
  const H = el.height;
  const fill = missing ? (paper ? '#e2e6ea' : '#a9a49e') : paper ? '#fbfaf6' : '#f1ecdf';
  const stamp = effectiveStamp(el.stamp, undefined);
  const stampBox = kind === 'video' ? layout.mediaBox : { x: 10, y: 10, width: W - 20, height: H - 20 };

  let picture;
  if (kind === 'video') picture = <VideoBox box={layout.mediaBox} rec={rec} missing={missing} />;
  else if (kind === 'audio') {
    picture = (
      <SignBox box={layout.mediaBox} sign="🔊" fill={missing ? '#8d939a' : paper ? '#1f3a5f' : '#3b2c14'} ink="#ffffff" />
    );
  } else {
    const badge = linkBadge(el.url);
    picture = <SignBox box={layout.mediaBox} sign={badge.sign} fill={badge.fill} ink={badge.ink} />;
  }

  return (
    <>
      <Rect name="recording-card" width={W} height={H} {...(paper ? paperSheet(fill) : corkPrint(fill))} />
      {picture}
      <RecordingTexts
        el={el}
        layout={layout}
        look={look}
        paper={paper}
        meta={recordingMeta(kind, el, rec, missing)}
        badge={shownEvent !== null ? eventBadgeText(shownEvent.start) : null}
      />
      <CornerStamp stamp={stamp} {...stampBox} />
    </>
  );
}
