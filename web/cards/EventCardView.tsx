// The event card: a case event as a printed form on paper or a yellowed
// index card on cork, with its date and time, title, place, persons and
// description as far as they fit.
import { Line, Rect, Text } from 'react-konva';
import type { EventCardElement } from '../model/boardRecords';
import { getOwn } from '../model/recordHelpers';
import { useCaseEvents } from '../registry/caseEventsStore';
import { usePersons } from '../registry/personsStore';
import { placeDisplayName, placeIcon } from '../model/placeVocabulary';
import { usePlaces } from '../registry/placesStore';
import type { Theme } from '../ui/themes';
import { isFieldShown } from './cardFields';
import { corkPrint, paperSheet } from './cardLooks';
import {
  corkEventLayout,
  eventCardText,
  eventPersonsLine,
  paperEventLayout,
  type EventCardLayout,
  type EventCardText,
  type EventRow,
} from './eventCardLayout';
import { elementFontFamily, fontScaleOf } from './fontScale';
import { MISSING_EVENT_TEXT, MissingRecordCard } from './MissingRecordCard';
import { FileCardHeader } from './RecordCardPieces';
import { CornerStamp } from './StampView';
import { effectiveStamp } from './stamps';
import { wrapText } from './textMetrics';

interface Look {
  dateFont: string;
  dateStyle: string;
  ink: string;
  timeInk: string;
  rowFont: string;
  muted: string;
  lineHeight: number;
  moreFont: string;
  moreStyle: string;
  moreSize: number;
}

const PAPER: Look = {
  dateFont: 'Courier Prime',
  dateStyle: 'bold',
  ink: '#1f2a37',
  timeInk: '#b3261e',
  rowFont: 'Courier Prime',
  muted: '#52606d',
  lineHeight: 1.15,
  moreFont: 'Courier Prime',
  moreStyle: 'bold',
  moreSize: 12,
};

const CORK: Look = {
  dateFont: 'Caveat Brush',
  dateStyle: 'normal',
  ink: '#1a1410',
  timeInk: '#a3211a',
  rowFont: 'Caveat',
  muted: '#1a1410',
  lineHeight: 1.05,
  moreFont: 'Caveat',
  moreStyle: 'normal',
  moreSize: 18,
};

interface TextsProps {
  el: EventCardElement;
  text: EventCardText;
  layout: EventCardLayout;
  look: Look;
  paper: boolean;
}

function EventRowText({ el, text, row, look, paper }: Omit<TextsProps, 'layout'> & { row: EventRow }) {
  const width = Math.max(0, el.width - 28);
  const common = { x: 14, y: row.y, width, fontSize: row.size, lineHeight: look.lineHeight, ellipsis: true, listening: false };
  switch (row.key) {
    case 'title':
      return (
        <Text
          name="event-title"
          {...common}
          height={row.height ?? undefined}
          text={text.title}
          fontFamily={look.rowFont}
          fontStyle={paper ? 'bold' : 'normal'}
          fill={look.ink}
          wrap="word"
        />
      );
    case 'description': {
      const family = elementFontFamily(el, 'Caveat');
      return (
        <Text
          name="event-description"
          {...common}
          height={row.height ?? undefined}
          text={wrapText(text.description, width, family, row.size)}
          fontFamily={family}
          fill={look.ink}
          wrap="word"
        />
      );
    }
    default:
      return (
        <Text
          name={`event-${row.key}`}
          {...common}
          text={row.key === 'place' ? text.place : text.persons}
          fontFamily={look.rowFont}
          fill={look.muted}
          wrap="none"
        />
      );
  }
}

interface WhenTextProps {
  name: string;
  spot: { x: number; y: number; size: number; align?: 'left' | 'right' };
  width: number;
  text: string;
  look: Look;
  fill: string;
}

/** The date or the time: one line in the look's date font. */
function WhenText({ name, spot, width, text, look, fill }: WhenTextProps) {
  return (
    <Text
      name={name}
      x={spot.x}
      y={spot.y}
      width={width}
      align={spot.align}
      text={text}
      fontFamily={look.dateFont}
      fontStyle={look.dateStyle}
      fontSize={spot.size}
      fill={fill}
      wrap="none"
      ellipsis
      listening={false}
    />
  );
}

function EventTexts(props: TextsProps) {
  const { el, text, layout, look } = props;
  const W = el.width;
  const tw = Math.max(0, W - 28);
  const k = fontScaleOf(el);
  const family = elementFontFamily(el, 'Courier Prime');
  return (
    <>
      {layout.ruleY !== null && (
        <Line points={[0, layout.ruleY, W, layout.ruleY]} stroke="#c0392b" strokeWidth={1.5} opacity={0.7} listening={false} />
      )}
      {layout.date !== null && (
        <WhenText name="event-date" spot={layout.date} width={tw} text={text.date} look={look} fill={look.ink} />
      )}
      {layout.time !== null && (
        <WhenText name="event-time" spot={layout.time} width={tw} text={text.time} look={look} fill={look.timeInk} />
      )}
      {layout.rows.map((row) => (
        <EventRowText key={row.key} {...props} row={row} />
      ))}
      {layout.description !== null && (
        <Text
          name="event-description"
          {...layout.description}
          text={wrapText(text.description, tw, family, 12 * k)}
          fontFamily={family}
          fontSize={12 * k}
          lineHeight={1.2}
          fill={look.ink}
          ellipsis
          listening={false}
        />
      )}
      {layout.more !== null && (
        <Text
          name="event-more"
          x={layout.more.x}
          y={layout.more.y}
          width={20}
          align="right"
          text="…"
          fontFamily={look.moreFont}
          fontStyle={look.moreStyle}
          fontSize={look.moreSize}
          fill={look.ink}
          listening={false}
        />
      )}
    </>
  );
}

/** The card's texts from the live event, place and persons. */
function useEventCardText(el: EventCardElement, caseId: string | undefined): EventCardText | null {
  const event = useCaseEvents((s) => getOwn(s.events, el.eventId));
  const place = usePlaces((s) => (event ? getOwn(s.places, event.placeId) : undefined));
  const persons = usePersons((s) => s.persons);
  if (event === undefined || (caseId !== undefined && event.caseId !== caseId)) return null;
  const placeLine = place !== undefined ? `${placeIcon(place)} ${placeDisplayName(place)}` : '';
  return eventCardText(event, placeLine, eventPersonsLine(event.personIds, persons));
}

export function EventCardView({ el, theme, caseId }: { el: EventCardElement; theme: Theme; caseId?: string }) {
  const text = useEventCardText(el, caseId);
  if (text === null) return <MissingRecordCard el={el} theme={theme} text={MISSING_EVENT_TEXT} />;
  const W = el.width;
  const H = el.height;
  const stamp = isFieldShown(el, 'stamp') ? effectiveStamp(el.stamp, undefined) : null;
  if (theme.board.kind === 'grid') {
    return (
      <>
        <Rect width={W} height={H} {...paperSheet()} />
        <FileCardHeader title="WYDARZENIE" width={W} titleY={14} ruleY={32} />
        <EventTexts el={el} text={text} layout={paperEventLayout(el, text)} look={PAPER} paper />
        <CornerStamp stamp={stamp} x={14} y={38} width={W - 28} height={Math.max(0, H - 52)} />
      </>
    );
  }
  return (
    <>
      <Rect width={W} height={H} {...corkPrint('#f3e9c6')} />
      <EventTexts el={el} text={text} layout={corkEventLayout(el, text)} look={CORK} paper={false} />
      <CornerStamp stamp={stamp} x={14} y={44} width={W - 28} height={Math.max(0, H - 58)} />
    </>
  );
}
